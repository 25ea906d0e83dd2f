<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>quorvex::app::AccessPassword</name>
    <message>
        <source>Access password</source>
        <translation>访问密码</translation>
    </message>
    <message>
        <source>unchanged</source>
        <translation>不变</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Password the unit expects:</source>
        <translation>设备要求的密码：</translation>
    </message>
    <message>
        <source>Remember it in the desktop keyring</source>
        <translation>保存在桌面密钥环中</translation>
    </message>
    <message>
        <source>No keyring answers on this desktop: the password is kept for this session only.</source>
        <translation>此桌面没有密钥环应答：密码只在本次会话中保留。</translation>
    </message>
    <message>
        <source>The password is kept in the desktop keyring.</source>
        <translation>密码保存在桌面密钥环中。</translation>
    </message>
    <message>
        <source>The password is kept for this session only.</source>
        <translation>密码只在本次会话中保留。</translation>
    </message>
    <message>
        <source>No keyring answered: the password is kept for this session only.</source>
        <translation>密钥环没有应答：密码只在本次会话中保留。</translation>
    </message>
</context>
<context>
    <name>quorvex::app::CommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1：%2
运行“%1 --help”查看更多信息。
</translation>
    </message>
    <message>
        <source>Sets up a Quorvex GSM alarm and telemetry unit over a serial line.</source>
        <translation>通过串口设置 Quorvex GSM 报警与遥测设备。</translation>
    </message>
    <message>
        <source>Start with NAME in &quot;COM:&quot; (COM1 to COM5, a device such as ttyUSB0, or a path); press Connect to open it.</source>
        <translation>启动时在“COM:”中填入 NAME（COM1 至 COM5、ttyUSB0 之类的设备或路径）；按“连接”打开它。</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <source>--port needs a port name</source>
        <translation>--port 需要一个串口名</translation>
    </message>
</context>
<context>
    <name>quorvex::form::FormTable</name>
    <message>
        <source>NO UP</source>
        <translation>不传</translation>
    </message>
    <message>
        <source>5min</source>
        <translation>5分</translation>
    </message>
    <message>
        <source>15min</source>
        <translation>15分</translation>
    </message>
    <message>
        <source>30min</source>
        <translation>30分</translation>
    </message>
    <message>
        <source>1hour</source>
        <translation>1时</translation>
    </message>
    <message>
        <source>2hour</source>
        <translation>2时</translation>
    </message>
    <message>
        <source>3hour</source>
        <translation>3时</translation>
    </message>
    <message>
        <source>6hour</source>
        <translation>6时</translation>
    </message>
    <message>
        <source>12hour</source>
        <translation>12时</translation>
    </message>
    <message>
        <source>1day</source>
        <translation>1天</translation>
    </message>
    <message>
        <source>2day</source>
        <translation>2天</translation>
    </message>
    <message>
        <source>7day</source>
        <translation>7天</translation>
    </message>
    <message>
        <source>15day</source>
        <translation>15天</translation>
    </message>
    <message>
        <source>1month</source>
        <translation>1月</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>闭合</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Quorvex Setup</source>
        <translation>Quorvex 设置程序</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Opens the port named in COM: and makes the unit&apos;s buttons usable;
pressed again, closes the port and clears the replies</source>
        <translation>打开 COM: 中的串口，设备的按钮即可使用；
再按一次则关闭串口并清空应答</translation>
    </message>
    <message>
        <source>TEST CONT</source>
        <translation>控制器测试</translation>
    </message>
    <message>
        <source>Sends TESCONT to the unit</source>
        <translation>向设备发送 TESCONT</translation>
    </message>
    <message>
        <source>System Configuration</source>
        <translation>系统配置</translation>
    </message>
    <message>
        <source>Station NO.:</source>
        <translation>站号：</translation>
    </message>
    <message>
        <source>SET</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Sends SN:&lt;station&gt; to the unit</source>
        <translation>向设备发送 SN:&lt;站号&gt;</translation>
    </message>
    <message>
        <source>Data/Time:</source>
        <translation>日期时间：</translation>
    </message>
    <message>
        <source>The unit&apos;s clock as YYMMDDhhmm: 0611021720 is 2006-11-02 17:20.
SET becomes usable at ten digits</source>
        <translation>设备时钟，格式 YYMMDDhhmm：0611021720 即 2006-11-02 17:20。
满十位数字后“设置”可用</translation>
    </message>
    <message>
        <source>Sends TIME:&lt;YYMMDDhhmm&gt; to the unit; usable once the clock has ten digits</source>
        <translation>向设备发送 TIME:&lt;YYMMDDhhmm&gt;；时钟满十位数字后可用</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>新密码：</translation>
    </message>
    <message>
        <source>Sends NEWPWD:&lt;password&gt; to the unit; the access password stays as it is</source>
        <translation>向设备发送 NEWPWD:&lt;密码&gt;；访问密码保持不变</translation>
    </message>
    <message>
        <source>Read  parameter</source>
        <translation>读取参数</translation>
    </message>
    <message>
        <source>Reads the unit&apos;s parameters and alarm texts back into the window:
sends PARAMETER1, then each further request in turn</source>
        <translation>把设备的参数和报警短信内容读回窗口：
先发送 PARAMETER1，再依次发送其余请求</translation>
    </message>
    <message>
        <source>Control Centre #1:</source>
        <translation>监控中心1：</translation>
    </message>
    <message>
        <source>Telephone number of control centre 1, to which the unit reports by SMS
at the upload period beside it</source>
        <translation>监控中心1的电话号码，设备按旁边的上传周期
以短信向它报告</translation>
    </message>
    <message>
        <source>Upload Period:</source>
        <translation>上传周期：</translation>
    </message>
    <message>
        <source>Sends CTR1:&lt;number&gt;,&lt;upload period code&gt; to the unit</source>
        <translation>向设备发送 CTR1:&lt;号码&gt;,&lt;上传周期代码&gt;</translation>
    </message>
    <message>
        <source>Control Centre #2:</source>
        <translation>监控中心2：</translation>
    </message>
    <message>
        <source>Telephone number of control centre 2, to which the unit reports by SMS
at the upload period beside it</source>
        <translation>监控中心2的电话号码，设备按旁边的上传周期
以短信向它报告</translation>
    </message>
    <message>
        <source>Sends CTR2:&lt;number&gt;,&lt;upload period code&gt; to the unit</source>
        <translation>向设备发送 CTR2:&lt;号码&gt;,&lt;上传周期代码&gt;</translation>
    </message>
    <message>
        <source>Alarm number %1, which the alarm rows dial or text.
NUL: no number, the unit leaves alarm number %1 unused</source>
        <translation>报警电话%1，报警通道行向它拨号或发短信。
NUL：无号码，设备不使用报警电话%1</translation>
    </message>
    <message>
        <source>Phone No.1:</source>
        <translation>报警电话1：</translation>
    </message>
    <message>
        <source>2:</source>
        <translation>2:</translation>
    </message>
    <message>
        <source>3:</source>
        <translation>3:</translation>
    </message>
    <message>
        <source>4:</source>
        <translation>4:</translation>
    </message>
    <message>
        <source>Sends ALMNU1:&lt;number 1&gt;,2:&lt;number 2&gt;,3:&lt;number 3&gt;,4:&lt;number 4&gt; to the unit</source>
        <translation>向设备发送 ALMNU1:&lt;号码1&gt;,2:&lt;号码2&gt;,3:&lt;号码3&gt;,4:&lt;号码4&gt;</translation>
    </message>
    <message>
        <source>POW Threshold:</source>
        <translation>电源门限：</translation>
    </message>
    <message>
        <source>Sends POWVL:&lt;threshold&gt; to the unit</source>
        <translation>向设备发送 POWVL:&lt;门限&gt;</translation>
    </message>
    <message>
        <source>AD CH%1 Range:</source>
        <translation>模拟量%1量程：</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>起点：</translation>
    </message>
    <message>
        <source>Threshold Hi:</source>
        <translation>上限门限：</translation>
    </message>
    <message>
        <source>Threshold Low:</source>
        <translation>下限门限：</translation>
    </message>
    <message>
        <source>Alarm Enable:</source>
        <translation>报警使能：</translation>
    </message>
    <message>
        <source>Sends ADVALE%1:&lt;range&gt;,&lt;start&gt;,&lt;alarm enable&gt;,&lt;high&gt;,&lt;low&gt; to the unit</source>
        <translation>向设备发送 ADVALE%1:&lt;量程&gt;,&lt;起点&gt;,&lt;报警使能&gt;,&lt;上限&gt;,&lt;下限&gt;</translation>
    </message>
    <message>
        <source>SENDSMS:</source>
        <translation>发短信：</translation>
    </message>
    <message>
        <source>SENDTEXT:</source>
        <translation>短信内容：</translation>
    </message>
    <message>
        <source>SENDSMS</source>
        <translation>发送短信</translation>
    </message>
    <message>
        <source>Has the unit text an alarm number: sends SENDMS1:&lt;content code&gt;
for ALM1PH to SENDMS4: for ALM4PH; EXESMS adds ,&lt;SENDTEXT&gt;# to code 9</source>
        <translation>让设备向报警电话发短信：ALM1PH 发送 SENDMS1:&lt;内容代码&gt;，
至 ALM4PH 发送 SENDMS4:；EXESMS 在代码 9 后加 ,&lt;短信内容&gt;#</translation>
    </message>
    <message>
        <source>Alarm Channel Configuration</source>
        <translation>报警通道配置</translation>
    </message>
    <message>
        <source>[Triggered by]</source>
        <translation>[触发方式]</translation>
    </message>
    <message>
        <source>What triggers each of Alarm 1 to 8: NA, NP, NC or SC, sent to the unit as 0 to 3</source>
        <translation>报警1至8各自的触发方式：NA、NP、NC 或 SC，以 0 至 3 发给设备</translation>
    </message>
    <message>
        <source>[SMS&gt;control Centrel]</source>
        <translation>[短信&gt;监控中心]</translation>
    </message>
    <message>
        <source>Whether the alarm sends an SMS to control centre 1 (left) and 2 (right):
0 no, 1 yes</source>
        <translation>报警时是否向监控中心1（左）和2（右）发短信：
0 否，1 是</translation>
    </message>
    <message>
        <source>[SMS/Alarm Dial&gt;Phone]</source>
        <translation>[短信/拨号&gt;报警电话]</translation>
    </message>
    <message>
        <source>Whether the alarm dials or texts alarm numbers 1 to 4, left to right:
0 no; 1 to 3 how, as the unit numbers it (sent as that digit)</source>
        <translation>报警时是否向报警电话1至4（从左到右）拨号或发短信：
0 否；1 至 3 为设备规定的方式（按该数字发送）</translation>
    </message>
    <message>
        <source>[Alarm Triggered Relay Output]</source>
        <translation>[报警触发继电器输出]</translation>
    </message>
    <message>
        <source>Whether the alarm switches relays 1 to 3, left to right: 0 no, 1 the relay switches</source>
        <translation>报警时是否切换继电器1至3（从左到右）：0 否，1 切换继电器</translation>
    </message>
    <message>
        <source>Alarm 1:</source>
        <translation>报警1：</translation>
    </message>
    <message>
        <source>Alarm 2:</source>
        <translation>报警2：</translation>
    </message>
    <message>
        <source>Alarm 3:</source>
        <translation>报警3：</translation>
    </message>
    <message>
        <source>Alarm 4:</source>
        <translation>报警4：</translation>
    </message>
    <message>
        <source>Alarm 5:</source>
        <translation>报警5：</translation>
    </message>
    <message>
        <source>Alarm 6:</source>
        <translation>报警6：</translation>
    </message>
    <message>
        <source>Alarm 7:</source>
        <translation>报警7：</translation>
    </message>
    <message>
        <source>Alarm 8:</source>
        <translation>报警8：</translation>
    </message>
    <message>
        <source>Operating Voltage Alert:</source>
        <translation>工作电压告警：</translation>
    </message>
    <message>
        <source>AD1 Analog Channel Alarm:</source>
        <translation>AD1 模拟量通道报警：</translation>
    </message>
    <message>
        <source>AD2 Analog Channel Alarm:</source>
        <translation>AD2 模拟量通道报警：</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>报警%1</translation>
    </message>
    <message>
        <source>The operating voltage alert</source>
        <translation>工作电压告警</translation>
    </message>
    <message>
        <source>The AD%1 analog channel alarm</source>
        <translation>AD%1 模拟量通道报警</translation>
    </message>
    <message>
        <source>What triggers %1: NA, NP, NC or SC, sent to the unit as 0 to 3; starts at NP</source>
        <translation>%1的触发方式：NA、NP、NC 或 SC，以 0 至 3 发给设备；初始为 NP</translation>
    </message>
    <message>
        <source>%1 sends an SMS to control centre 1: 0 no, 1 yes</source>
        <translation>%1是否向监控中心1发短信：0 否，1 是</translation>
    </message>
    <message>
        <source>%1 sends an SMS to control centre 2: 0 no, 1 yes</source>
        <translation>%1是否向监控中心2发短信：0 否，1 是</translation>
    </message>
    <message>
        <source>%1 dials or texts alarm number %2: 0 no; 1 to 3 how, as the unit numbers it (sent as that digit)</source>
        <translation>%1是否向报警电话%2拨号或发短信：0 否；1 至 3 为设备规定的方式（按该数字发送）</translation>
    </message>
    <message>
        <source>%1 switches relay %2: 0 no, 1 the relay switches</source>
        <translation>%1是否切换继电器%2：0 否，1 切换继电器</translation>
    </message>
    <message>
        <source>Sends %1&lt;control centres&gt;,&lt;alarm numbers&gt;,&lt;relays&gt; to the unit,
the digits of this row&apos;s lists from left to right</source>
        <translation>向设备发送 %1&lt;监控中心&gt;,&lt;报警电话&gt;,&lt;继电器&gt;，
即本行各列表从左到右的数字</translation>
    </message>
    <message>
        <source>Relay Output Test</source>
        <translation>继电器输出测试</translation>
    </message>
    <message>
        <source>Relay %1:</source>
        <translation>继电器%1：</translation>
    </message>
    <message>
        <source>Relay %1 Test</source>
        <translation>%1路测试</translation>
    </message>
    <message>
        <source>Switches relay %1 to the state on its left:
sends COUT%1:1 for Close, COUT%1:0 for Open</source>
        <translation>把继电器%1切换到左边所选的状态：
闭合发送 COUT%1:1，断开发送 COUT%1:0</translation>
    </message>
    <message>
        <source>out%1daly:</source>
        <translation>继电器%1延时：</translation>
    </message>
    <message>
        <source>Sends OUT%1DLAY:&lt;delay&gt; to the unit</source>
        <translation>向设备发送 OUT%1DLAY:&lt;延时&gt;</translation>
    </message>
    <message>
        <source>SMS Alarm Message Setup</source>
        <translation>报警短信设置</translation>
    </message>
    <message>
        <source>SMS Text:</source>
        <translation>短信内容：</translation>
    </message>
    <message>
        <source>Alarm Channel:</source>
        <translation>报警通道：</translation>
    </message>
    <message>
        <source>Sends the SMS text below to the unit: ALM1TEXT: to ALM8TEXT: for IN1 to IN8,
ACH0TEXT: to ACH2TEXT: for POWBL, ADCH1 and ADCH2, then the text</source>
        <translation>把下面的短信内容发给设备：IN1 至 IN8 用 ALM1TEXT: 至 ALM8TEXT:，
POWBL、ADCH1、ADCH2 用 ACH0TEXT: 至 ACH2TEXT:，后接内容</translation>
    </message>
    <message>
        <source>READ</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Asks the unit for the channel&apos;s SMS text: READ1TEXT to READ8TEXT for IN1 to IN8,
RDACH0TEXT to RDACH2TEXT for POWBL, ADCH1 and ADCH2</source>
        <translation>向设备读取该通道的短信内容：IN1 至 IN8 用 READ1TEXT 至 READ8TEXT，
POWBL、ADCH1、ADCH2 用 RDACH0TEXT 至 RDACH2TEXT</translation>
    </message>
    <message>
        <source>Clear Message</source>
        <translation>清除短信</translation>
    </message>
    <message>
        <source>Empties the SMS text below; sends nothing</source>
        <translation>清空下面的短信内容；不发送任何命令</translation>
    </message>
    <message>
        <source>Reply Confirmation Message</source>
        <translation>应答窗口</translation>
    </message>
    <message>
        <source>Parameters 1</source>
        <translation>参数1</translation>
    </message>
    <message>
        <source>Asks the unit for its parameters: sends PARAMETER1</source>
        <translation>向设备查询参数：发送 PARAMETER1</translation>
    </message>
    <message>
        <source>Parameters 2</source>
        <translation>参数2</translation>
    </message>
    <message>
        <source>Asks the unit for its parameters: sends PARAMETER2</source>
        <translation>向设备查询参数：发送 PARAMETER2</translation>
    </message>
    <message>
        <source>Parameters 3</source>
        <translation>参数3</translation>
    </message>
    <message>
        <source>Asks the unit for its parameters: sends PARAMETER3</source>
        <translation>向设备查询参数：发送 PARAMETER3</translation>
    </message>
    <message>
        <source>Health check</source>
        <translation>状态检查</translation>
    </message>
    <message>
        <source>Asks the unit for its status: sends STATUS</source>
        <translation>向设备查询状态：发送 STATUS</translation>
    </message>
    <message>
        <source>Check Type</source>
        <translation>查询型号</translation>
    </message>
    <message>
        <source>Asks the unit for its type: sends CHECKVR</source>
        <translation>向设备查询型号：发送 CHECKVR</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Resets the unit: sends PARAMETER&amp;</source>
        <translation>复位设备：发送 PARAMETER&amp;</translation>
    </message>
    <message>
        <source>Receiving Buffer Clear</source>
        <translation>清除应答窗口</translation>
    </message>
    <message>
        <source>Clears the replies shown above; sends nothing</source>
        <translation>清空上面显示的应答；不发送任何命令</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <source>The access password, the session log and site profiles</source>
        <translation>访问密码、会话日志和站点配置文件</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Sends nothing more of Send all</source>
        <translation>全部发送不再发送后面的命令</translation>
    </message>
</context>
<context>
    <name>quorvex::window::DifferencesDialog</name>
    <message>
        <source>Compare with unit</source>
        <translation>与设备比对</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Take the unit&apos;s values</source>
        <translation>采用设备的值</translation>
    </message>
    <message>
        <source>Send all: what the unit does not hold</source>
        <translation>全部发送：设备中未保存的参数</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <source>Unit holds</source>
        <translation>设备中为</translation>
    </message>
    <message>
        <source>(not checked: no marker in its reply)</source>
        <translation>（未核对：应答中没有标记）</translation>
    </message>
    <message>
        <source>Send these %1 to the unit</source>
        <translation>把这 %1 项发给设备</translation>
    </message>
</context>
<context>
    <name>quorvex::window::ErrorReporter</name>
    <message>
        <source>Quorvex Setup</source>
        <translation>Quorvex 设置程序</translation>
    </message>
</context>
<context>
    <name>quorvex::window::FileChoice</name>
    <message>
        <source>Open a site profile</source>
        <translation>打开站点配置文件</translation>
    </message>
    <message>
        <source>Save the settings as a site profile</source>
        <translation>把参数保存为站点配置文件</translation>
    </message>
    <message>
        <source>Log the session to a file</source>
        <translation>把会话日志记录到文件</translation>
    </message>
    <message>
        <source>Session logs (*.log);;All files (*)</source>
        <translation>会话日志 (*.log);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Site profiles (*.profile);;All files (*)</source>
        <translation>站点配置文件 (*.profile);;所有文件 (*)</translation>
    </message>
</context>
<context>
    <name>quorvex::window::OperatorQuestion</name>
    <message>
        <source>Quorvex Setup</source>
        <translation>Quorvex 设置程序</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 已存在。</translation>
    </message>
    <message>
        <source>Add this session to the end of it, or replace what it holds?</source>
        <translation>把本次会话添加到它的末尾，还是替换其中的内容？</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
</context>
<context>
    <name>quorvex::window::PortPicker</name>
    <message>
        <source>Device: %1</source>
        <translation>设备文件：%1</translation>
    </message>
    <message>
        <source>(no access)</source>
        <translation>（无权限）</translation>
    </message>
    <message>
        <source> (no access)</source>
        <translation> （无权限）</translation>
    </message>
    <message>
        <source>You may not open it: Connect says why and what to do.</source>
        <translation>无权打开它：按“连接”可看原因和解决办法。</translation>
    </message>
</context>
<context>
    <name>quorvex::window::ProfileActions</name>
    <message>
        <source>%1: sent %2, not checked (the unit&apos;s reply carried no marker)</source>
        <translation>%1：已发送 %2，未核对（设备的应答中没有标记）</translation>
    </message>
    <message>
        <source>%1: sent %2, the unit holds %3</source>
        <translation>%1：已发送 %2，设备中为 %3</translation>
    </message>
    <message>
        <source>%1: %2; the profile was not opened</source>
        <translation>%1：%2；未打开该配置文件</translation>
    </message>
    <message>
        <source>%1: window %2, unit %3</source>
        <translation>%1：窗口 %2，设备 %3</translation>
    </message>
</context>
<context>
    <name>quorvex::window::TGX26AA</name>
    <message>
        <source>Access password...</source>
        <translation>访问密码...</translation>
    </message>
    <message>
        <source>Log to file...</source>
        <translation>记录日志到文件...</translation>
    </message>
    <message>
        <source>Open profile...</source>
        <translation>打开配置文件...</translation>
    </message>
    <message>
        <source>Open recent</source>
        <translation>最近打开</translation>
    </message>
    <message>
        <source>Save profile</source>
        <translation>保存配置文件</translation>
    </message>
    <message>
        <source>Save profile as...</source>
        <translation>配置文件另存为...</translation>
    </message>
    <message>
        <source>Send all</source>
        <translation>全部发送</translation>
    </message>
    <message>
        <source>Set clock to now on Send all</source>
        <translation>全部发送时把时钟设为当前时间</translation>
    </message>
    <message>
        <source>Compare with unit</source>
        <translation>与设备比对</translation>
    </message>
    <message>
        <source>Quorvex Setup Program</source>
        <translation>Quorvex 设置程序</translation>
    </message>
    <message>
        <source>The fields differ from the open profile %1. Save them to it before closing?</source>
        <translation>窗口中的值与打开的配置文件 %1 不同。关闭前保存到该文件吗？</translation>
    </message>
    <message>
        <source>Stop logging</source>
        <translation>停止记录日志</translation>
    </message>
    <message>
        <source>%1 runs; this can start when it ends</source>
        <translation>%1正在进行；结束后才能开始</translation>
    </message>
    <message>
        <source>1 command sent</source>
        <translation>已发送 1 条命令</translation>
    </message>
    <message>
        <source>%1 commands sent</source>
        <translation>已发送 %1 条命令</translation>
    </message>
    <message>
        <source>%1 was read as GBK text; saving writes UTF-8.</source>
        <translation>%1 按 GBK 文本读取；保存时写为 UTF-8。</translation>
    </message>
    <message>
        <source>The fields differ from the open profile %1. Save them to it before opening another?</source>
        <translation>窗口中的值与打开的配置文件 %1 不同。打开另一个之前保存到该文件吗？</translation>
    </message>
    <message>
        <source>(none yet)</source>
        <translation>（暂无）</translation>
    </message>
    <message>
        <source> (detached)</source>
        <translation> （已脱离）</translation>
    </message>
    <message>
        <source>Detached from %1: the fields hold another unit&apos;s values. Save profile as... writes them to a new profile</source>
        <translation>已脱离 %1：窗口中是另一台设备的值。“配置文件另存为...”可把它们写入新的配置文件</translation>
    </message>
    <message>
        <source>Open profile: %1</source>
        <translation>打开的配置文件：%1</translation>
    </message>
    <message>
        <source>%1. Save the profile all the same?</source>
        <translation>%1。仍然保存配置文件吗？</translation>
    </message>
    <message>
        <source>Send all sends nothing: %1</source>
        <translation>全部发送未发送任何命令：%1</translation>
    </message>
    <message>
        <source>the window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Send %1 settings of %2 to the unit on %3?</source>
        <translation>把%2的 %1 项参数发给 %3 上的设备吗？</translation>
    </message>
    <message>
        <source>Send all stopped at %1: the unit refused it with &apos;%2&apos;; nothing more was sent. The unit expects another access password (Tools &gt; Access password...)</source>
        <translation>全部发送停在 %1：设备以“%2”拒绝；之后未再发送。设备需要另一个访问密码（工具 &gt; 访问密码...）</translation>
    </message>
    <message>
        <source>Send all stopped at %1: the unit refused it with &apos;%2&apos;; nothing more was sent</source>
        <translation>全部发送停在 %1：设备以“%2”拒绝；之后未再发送</translation>
    </message>
    <message>
        <source>Send all stopped at %1: the unit refused it.</source>
        <translation>全部发送停在 %1：设备拒绝了它。</translation>
    </message>
    <message>
        <source>%1; not checked.</source>
        <translation>%1；未核对。</translation>
    </message>
    <message>
        <source>, no reply to %1 of them</source>
        <translation>，其中 %1 条无应答</translation>
    </message>
    <message>
        <source>, no reply to %1</source>
        <translation>，%1 无应答</translation>
    </message>
    <message>
        <source>%1; the check was stopped: nothing was checked.</source>
        <translation>%1；核对已停止：未核对任何参数。</translation>
    </message>
    <message>
        <source>%1; what the unit holds could not be read, so nothing was checked.</source>
        <translation>%1；无法读取设备中的参数，因此未核对。</translation>
    </message>
    <message>
        <source>1 setting not held</source>
        <translation>1 项参数未保存</translation>
    </message>
    <message>
        <source>%1 settings not held</source>
        <translation>%1 项参数未保存</translation>
    </message>
    <message>
        <source>1 alarm text not checked</source>
        <translation>1 条报警短信内容未核对</translation>
    </message>
    <message>
        <source>%1 alarm texts not checked</source>
        <translation>%1 条报警短信内容未核对</translation>
    </message>
    <message>
        <source>%1; the unit holds every setting sent.</source>
        <translation>%1；设备已保存发送的全部参数。</translation>
    </message>
    <message>
        <source>%1; %2.</source>
        <translation>%1；%2。</translation>
    </message>
    <message>
        <source>; </source>
        <translation>； </translation>
    </message>
</context>
</TS>
