<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QSerialPort</name>
    <message>
        <source>Permission error while creating lock file</source>
        <translation>创建锁定文件时出现权限错误</translation>
    </message>
</context>
<context>
    <name>quorvex::form::FieldNames</name>
    <message>
        <source>relay %1 delay</source>
        <translation>继电器 %1 延时</translation>
    </message>
    <message>
        <source>station number</source>
        <translation>站号</translation>
    </message>
    <message>
        <source>clock</source>
        <translation>时钟</translation>
    </message>
    <message>
        <source>new password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>number of control centre #1</source>
        <translation>监控中心 #1 号码</translation>
    </message>
    <message>
        <source>number of control centre #2</source>
        <translation>监控中心 #2 号码</translation>
    </message>
    <message>
        <source>phone number 1</source>
        <translation>报警电话 1</translation>
    </message>
    <message>
        <source>phone number 2</source>
        <translation>报警电话 2</translation>
    </message>
    <message>
        <source>phone number 3</source>
        <translation>报警电话 3</translation>
    </message>
    <message>
        <source>phone number 4</source>
        <translation>报警电话 4</translation>
    </message>
    <message>
        <source>POW threshold</source>
        <translation>POW 门限</translation>
    </message>
    <message>
        <source>AD CH1 range</source>
        <translation>AD CH1 量程</translation>
    </message>
    <message>
        <source>AD CH1 start</source>
        <translation>AD CH1 起始值</translation>
    </message>
    <message>
        <source>AD CH1 high threshold</source>
        <translation>AD CH1 高门限</translation>
    </message>
    <message>
        <source>AD CH1 low threshold</source>
        <translation>AD CH1 低门限</translation>
    </message>
    <message>
        <source>AD CH2 range</source>
        <translation>AD CH2 量程</translation>
    </message>
    <message>
        <source>AD CH2 start</source>
        <translation>AD CH2 起始值</translation>
    </message>
    <message>
        <source>AD CH2 high threshold</source>
        <translation>AD CH2 高门限</translation>
    </message>
    <message>
        <source>AD CH2 low threshold</source>
        <translation>AD CH2 低门限</translation>
    </message>
    <message>
        <source>SENDTEXT text</source>
        <translation>SENDTEXT 文本</translation>
    </message>
    <message>
        <source>SMS text</source>
        <translation>短信内容</translation>
    </message>
</context>
<context>
    <name>quorvex::form::InputRules</name>
    <message>
        <source>The clock is empty; the unit would set its clock to 00/00/00 00:00, so nothing was sent</source>
        <translation>时钟为空；设备会把时钟设为 00/00/00 00:00，因此未发送任何内容</translation>
    </message>
    <message>
        <source>characters other than digits</source>
        <translation>非数字字符</translation>
    </message>
    <message>
        <source>1 digit</source>
        <translation>1 位数字</translation>
    </message>
    <message>
        <source>%1 digits</source>
        <translation>%1 位数字</translation>
    </message>
    <message>
        <source>The clock holds %1, not the ten of YYMMDDhhmm; the unit would set a wrong time, so nothing was sent</source>
        <translation>时钟中有%1，而不是 YYMMDDhhmm 的十位数字；设备会设成错误的时间，因此未发送任何内容</translation>
    </message>
</context>
<context>
    <name>quorvex::profile::Compare</name>
    <message>
        <source>No setting differs</source>
        <translation>没有参数不同</translation>
    </message>
    <message>
        <source>1 setting differs</source>
        <translation>1 项参数不同</translation>
    </message>
    <message>
        <source>%1 settings differ</source>
        <translation>%1 项参数不同</translation>
    </message>
    <message>
        <source>; 1 was not read from the unit</source>
        <translation>；1 项未从设备读到</translation>
    </message>
    <message>
        <source>; %1 were not read from the unit</source>
        <translation>；%1 项未从设备读到</translation>
    </message>
    <message>
        <source>%1%2.</source>
        <translation>%1%2。</translation>
    </message>
</context>
<context>
    <name>quorvex::profile::Profile</name>
    <message>
        <source>digits, at most %1</source>
        <translation>数字，最多 %1 位</translation>
    </message>
    <message>
        <source>digits and &quot;.&quot;, at most %1</source>
        <translation>数字和 &quot;.&quot;，最多 %1 位</translation>
    </message>
    <message>
        <source>digits and the letters N, U, L, at most %1</source>
        <translation>数字和字母 N、U、L，最多 %1 位</translation>
    </message>
    <message>
        <source>at most %1 bytes, a Chinese character counting two</source>
        <translation>最多 %1 字节，一个汉字算两个字节</translation>
    </message>
    <message>
        <source>%1 is blank, and the unit would take it as zeros</source>
        <translation>%1 为空，设备会把它当作 0</translation>
    </message>
    <message>
        <source>%1 and %2 are blank, and the unit would take them as zeros</source>
        <translation>%1 和 %2 为空，设备会把它们当作 0</translation>
    </message>
    <message>
        <source>which is no value of this setting.</source>
        <translation>不是该参数的有效值。</translation>
    </message>
    <message>
        <source>which is none of %1.</source>
        <translation>不是 %1 中的任何一项。</translation>
    </message>
    <message>
        <source>which holds &quot;%&quot;; on the unit&apos;s line &quot;%&quot; ends a command, and the rest would reach the unit as a command of its own.</source>
        <translation>其中含有 &quot;%&quot;；在设备线路上 &quot;%&quot; 会结束一条命令，其余部分会作为另一条命令到达设备。</translation>
    </message>
    <message>
        <source>which holds the control character %1; an SMS text holds none.</source>
        <translation>其中含有控制字符 %1；短信内容中不能有控制字符。</translation>
    </message>
    <message>
        <source>which holds &quot;%1&quot;, a character the unit&apos;s code page cannot carry.</source>
        <translation>其中含有 &quot;%1&quot;，设备的编码无法表示该字符。</translation>
    </message>
    <message>
        <source>which the window does not take: %1.</source>
        <translation>窗口不接受该值：%1。</translation>
    </message>
</context>
<context>
    <name>quorvex::profile::ProfileFile</name>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1，第 %2 行：%3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the quoted value of &quot;%1&quot; has no closing &quot;.</source>
        <translation>&quot;%1&quot; 的引号值缺少结尾的 &quot;。</translation>
    </message>
    <message>
        <source>the quoted value of &quot;%1&quot; has &quot;\u&quot; without four hexadecimal digits after it.</source>
        <translation>&quot;%1&quot; 的引号值中 &quot;\u&quot; 后面没有四位十六进制数字。</translation>
    </message>
    <message>
        <source>the quoted value of &quot;%1&quot; has the unknown escape &quot;\%2&quot;; a quoted value knows \&quot; \\ \n \r \t \uXXXX.</source>
        <translation>&quot;%1&quot; 的引号值含有未知的转义 &quot;\%2&quot;；引号值只认 \&quot; \\ \n \r \t \uXXXX。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has more after its quoted value.</source>
        <translation>&quot;%1&quot; 的引号值后面还有多余内容。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing; a profile holds every setting the SET buttons send.</source>
        <translation>缺少 &quot;%1&quot;；配置文件须包含各“设置”按钮发送的每个参数。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and %2 other settings are missing; a profile holds every setting the SET buttons send.</source>
        <translation>缺少 &quot;%1&quot; 及其他 %2 个参数；配置文件须包含各“设置”按钮发送的每个参数。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, %3</source>
        <translation>&quot;%1&quot; 的值为 %2，%3</translation>
    </message>
    <message>
        <source>which is none of %1.</source>
        <translation>不是 %1 中的任何一项。</translation>
    </message>
    <message>
        <source>the line is not UTF-8 text.</source>
        <translation>该行不是 UTF-8 文本。</translation>
    </message>
    <message>
        <source>%1 is not the line &quot;%2&quot; a profile starts with; this file is no Quorvex profile.</source>
        <translation>%1 不是配置文件开头的 &quot;%2&quot; 行；此文件不是 Quorvex 配置文件。</translation>
    </message>
    <message>
        <source>profile version %1 is newer than this program reads (version %2); open it with a newer Quorvex Setup.</source>
        <translation>配置文件版本 %1 比本程序能读取的版本（版本 %2）新；请用较新的 Quorvex Setup 打开。</translation>
    </message>
    <message>
        <source>%1 names no profile version this program reads (version %2).</source>
        <translation>%1 不是本程序能读取的配置文件版本（版本 %2）。</translation>
    </message>
    <message>
        <source>%1 is no setting; a setting reads key = value.</source>
        <translation>%1 不是参数行；参数行的格式为 key = value。</translation>
    </message>
    <message>
        <source>%1 is no setting of a profile.</source>
        <translation>%1 不是配置文件中的参数。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is set a second time; line %2 set it first.</source>
        <translation>&quot;%1&quot; 被第二次设置；第 %2 行已设置过。</translation>
    </message>
    <message>
        <source>the file is empty; a profile starts with the line &quot;%1&quot;.</source>
        <translation>文件为空；配置文件以 &quot;%1&quot; 行开头。</translation>
    </message>
    <message>
        <source>The profile was not saved to %1: %2</source>
        <translation>配置文件未保存到 %1: %2</translation>
    </message>
    <message>
        <source>The profile cannot be saved to %1: %2</source>
        <translation>无法将配置文件保存到 %1: %2</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>它是%1，不是普通文件</translation>
    </message>
    <message>
        <source>the profile cannot be opened: %1.</source>
        <translation>无法打开配置文件：%1。</translation>
    </message>
    <message>
        <source>the profile cannot be read: %1.</source>
        <translation>无法读取配置文件：%1。</translation>
    </message>
    <message>
        <source>the file is larger than %1 bytes, far more than a profile holds; it is no Quorvex profile.</source>
        <translation>文件大于 %1 字节，远超配置文件的大小；它不是 Quorvex 配置文件。</translation>
    </message>
</context>
<context>
    <name>quorvex::profile::SendAll</name>
    <message>
        <source>1 command</source>
        <translation>1 条命令</translation>
    </message>
    <message>
        <source>%1 commands</source>
        <translation>%1 条命令</translation>
    </message>
    <message>
        <source>Stopped at %1, command %2 of %3: the line echoes what is sent.</source>
        <translation>停在 %1（第 %2 条，共 %3 条）：线路回显了发送的内容。</translation>
    </message>
    <message>
        <source>Stopped at %1, command %2 of %3: the unit refused it (&apos;%4&apos;).</source>
        <translation>停在 %1（第 %2 条，共 %3 条）：设备拒绝了该命令（&apos;%4&apos;）。</translation>
    </message>
    <message>
        <source>; no reply to %1</source>
        <translation>；%1 无应答</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2%3.</source>
        <translation>已停止：共 %2，已发送 %1 条%3。</translation>
    </message>
    <message>
        <source>Nothing to send.</source>
        <translation>没有要发送的内容。</translation>
    </message>
    <message>
        <source>; answers not read whole: %1</source>
        <translation>；应答未完整读到：%1</translation>
    </message>
    <message>
        <source>%1 sent and answered.</source>
        <translation>%1已发送，均有应答。</translation>
    </message>
    <message>
        <source>%1 sent%2%3.</source>
        <translation>%1已发送%2%3。</translation>
    </message>
    <message>
        <source>Sending %1 of %2: %3</source>
        <translation>正在发送第 %1 条，共 %2 条：%3</translation>
    </message>
</context>
<context>
    <name>quorvex::profile::UnitRead</name>
    <message>
        <source>does not start with %1</source>
        <translation>开头不是 %1</translation>
    </message>
</context>
<context>
    <name>quorvex::protocol::OutsideFile</name>
    <message>
        <source>a folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>命名管道 (FIFO)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>字符设备</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>块设备</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>符号链接</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>普通文件</translation>
    </message>
    <message>
        <source>no ordinary kind of file</source>
        <translation>非常规类型的文件</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>它是%1，不是普通文件</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>它大于 %1 字节</translation>
    </message>
</context>
<context>
    <name>quorvex::protocol::PasswordFile</name>
    <message>
        <source>it is larger than %1 bytes; a password file holds one short line</source>
        <translation>它大于 %1 字节；密码文件只有一行短文本</translation>
    </message>
    <message>
        <source>the first line is empty</source>
        <translation>第一行为空</translation>
    </message>
</context>
<context>
    <name>quorvex::replies::Decoders</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; 不是有效的整数值</translation>
    </message>
    <message>
        <source>no %1 block</source>
        <translation>缺少 %1 段</translation>
    </message>
    <message>
        <source>cut short in the %1 block</source>
        <translation>在 %1 段中被截断</translation>
    </message>
    <message>
        <source>&apos;%1&apos; in the %2 block is not a number</source>
        <translation>%2 段中的 &apos;%1&apos; 不是数字</translation>
    </message>
    <message>
        <source>no parameter reply</source>
        <translation>不是参数应答</translation>
    </message>
    <message>
        <source>does not start with %1</source>
        <translation>开头不是 %1</translation>
    </message>
</context>
<context>
    <name>quorvex::replies::ReadBack</name>
    <message>
        <source>The unit answered %1 with &apos;%2&apos;; check the access password</source>
        <translation>设备对 %1 的应答为 &apos;%2&apos;；请检查访问密码</translation>
    </message>
    <message>
        <source>The unit answered %1 with &apos;%2&apos;, which is no parameter reply</source>
        <translation>设备对 %1 的应答为 &apos;%2&apos;，不是参数应答</translation>
    </message>
</context>
<context>
    <name>quorvex::serial::OpenDiagnosis</name>
    <message>
        <source>a program</source>
        <translation>某个程序</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1（进程 %2）</translation>
    </message>
    <message>
        <source>The lock file %1 is %2, not a lock file that a program makes; the port is not opened while it is there.</source>
        <translation>锁文件 %1 是%2，不是程序生成的锁文件；只要它还在，就不会打开该串口。</translation>
    </message>
    <message>
        <source>Remove it with: %1</source>
        <translation>用以下命令删除它：%1</translation>
    </message>
    <message>
        <source>Then connect again.</source>
        <translation>然后重新连接。</translation>
    </message>
    <message>
        <source>The port is locked by the lock file %1, which %2.</source>
        <translation>串口被锁文件 %1 锁定，%2。</translation>
    </message>
    <message>
        <source>does not say which program made it</source>
        <translation>该文件未说明是哪个程序生成的</translation>
    </message>
    <message>
        <source>you may not read</source>
        <translation>你无权读取该文件</translation>
    </message>
    <message>
        <source>If no program uses the port, remove the lock file with: %1</source>
        <translation>如果没有程序在使用该串口，用以下命令删除锁文件：%1</translation>
    </message>
    <message>
        <source>The port is locked by %1 on the computer %2; the lock file is %3.</source>
        <translation>串口被计算机 %2 上的 %1 锁定；锁文件为 %3。</translation>
    </message>
    <message>
        <source>If that program no longer runs there, remove the lock file with: %1</source>
        <translation>如果该程序已不在那台计算机上运行，用以下命令删除锁文件：%1</translation>
    </message>
    <message>
        <source>The lock file %1 was left by %2, which no longer runs.</source>
        <translation>锁文件 %1 由 %2 留下，该程序已不再运行。</translation>
    </message>
    <message>
        <source>The port is in use by %1, this program itself; the lock file is %2.</source>
        <translation>串口正被 %1（即本程序自身）使用；锁文件为 %2。</translation>
    </message>
    <message>
        <source>Close that connection first, then connect again.</source>
        <translation>请先断开那个连接，然后重新连接。</translation>
    </message>
    <message>
        <source>The port is in use by %1; the lock file is %2.</source>
        <translation>串口正被 %1 使用；锁文件为 %2。</translation>
    </message>
    <message>
        <source>Close that program, then connect again.</source>
        <translation>关闭该程序，然后重新连接。</translation>
    </message>
    <message>
        <source>The system reported: %1.</source>
        <translation>系统报告：%1。</translation>
    </message>
    <message>
        <source>You (user %1) may not open %2: only its owner, %3, may read and write it.</source>
        <translation>你（用户 %1）无权打开 %2：只有其所有者 %3 可以读写它。</translation>
    </message>
    <message>
        <source>Ask the computer&apos;s administrator to give you access to it.</source>
        <translation>请计算机管理员给你访问它的权限。</translation>
    </message>
    <message>
        <source>You (user %1) may not open %2, although you are in its group %3 (the system reported: %4).</source>
        <translation>你（用户 %1）虽然在其所属组 %3 中，仍无权打开 %2（系统报告：%4）。</translation>
    </message>
    <message>
        <source>You (user %1) may not open %2 yet: it belongs to the group %3, which you joined after logging in.</source>
        <translation>你（用户 %1）暂时还不能打开 %2：它属于组 %3，而你是在登录之后才加入该组的。</translation>
    </message>
    <message>
        <source>Log out and back in; group membership takes effect at the next login.</source>
        <translation>请注销后重新登录；组成员身份在下次登录时生效。</translation>
    </message>
    <message>
        <source>You (user %1) may not open %2: it belongs to the group %3, and you are not in it.</source>
        <translation>你（用户 %1）无权打开 %2：它属于组 %3，而你不在该组中。</translation>
    </message>
    <message>
        <source>Add yourself to the group with: sudo usermod -aG %1 %2</source>
        <translation>用以下命令把自己加入该组：sudo usermod -aG %1 %2</translation>
    </message>
    <message>
        <source>This takes effect at your next login: log out and back in, then connect again.</source>
        <translation>下次登录时生效：注销后重新登录，然后重新连接。</translation>
    </message>
    <message>
        <source>None of the folders for serial lock files is writable for you: %1.</source>
        <translation>串口锁文件的目录你都没有写权限：%1。</translation>
    </message>
    <message>
        <source>Ask the computer&apos;s administrator to let you write to one of them.</source>
        <translation>请计算机管理员给你其中一个目录的写权限。</translation>
    </message>
    <message>
        <source>The port is in use by %1.</source>
        <translation>串口正被 %1 使用。</translation>
    </message>
    <message>
        <source>The port is in use by another program, which the system does not name.</source>
        <translation>串口正被另一个程序使用，系统未给出它的名称。</translation>
    </message>
    <message>
        <source>Close the programs that use serial ports, then connect again.</source>
        <translation>关闭使用串口的程序，然后重新连接。</translation>
    </message>
    <message>
        <source>also %1</source>
        <translation>又名 %1</translation>
    </message>
    <message>
        <source>you may not open it</source>
        <translation>你无权打开</translation>
    </message>
    <message>
        <source>The simulated unit is at %1.</source>
        <translation>模拟设备位于 %1。</translation>
    </message>
    <message>
        <source>Serial devices on this computer:</source>
        <translation>本计算机上的串口设备：</translation>
    </message>
    <message>
        <source>Choose one of these, then connect again.</source>
        <translation>选择其中一个，然后重新连接。</translation>
    </message>
    <message>
        <source>No serial device was found on this computer.</source>
        <translation>本计算机上未找到串口设备。</translation>
    </message>
    <message>
        <source>Plug in the unit&apos;s cable or USB adapter, or choose the simulated unit, then connect again.</source>
        <translation>插上设备的电缆或 USB 串口转换器，或选择模拟设备，然后重新连接。</translation>
    </message>
    <message>
        <source>No serial device was found on this computer: plug in the unit&apos;s cable or USB adapter, then connect again.</source>
        <translation>本计算机上未找到串口设备：插上设备的电缆或 USB 串口转换器，然后重新连接。</translation>
    </message>
    <message>
        <source>Device tried: %1</source>
        <translation>尝试的设备：%1</translation>
    </message>
    <message>
        <source> (through the link %1)</source>
        <translation> (经由链接 %1)</translation>
    </message>
    <message>
        <source>The link %1 points to %2, which does not exist.</source>
        <translation>链接 %1 指向 %2，但它不存在。</translation>
    </message>
    <message>
        <source>There is no device %1.</source>
        <translation>没有设备 %1。</translation>
    </message>
    <message>
        <source>%1 is a folder, not a serial device.</source>
        <translation>%1 是文件夹，不是串口设备。</translation>
    </message>
    <message>
        <source>%1 is an ordinary file, not a serial device.</source>
        <translation>%1 是普通文件，不是串口设备。</translation>
    </message>
    <message>
        <source>%1 is not a serial device.</source>
        <translation>%1 不是串口设备。</translation>
    </message>
    <message>
        <source>%1 is a device, but not a serial line: it takes no line settings.</source>
        <translation>%1 是设备，但不是串行线路：它不接受线路设置。</translation>
    </message>
</context>
<context>
    <name>quorvex::serial::PortDiscovery</name>
    <message>
        <source>simulated unit (quorvex-sim)</source>
        <translation>模拟设备 (quorvex-sim)</translation>
    </message>
</context>
<context>
    <name>quorvex::serial::QtSerialLink</name>
    <message>
        <source>Error opening serial port</source>
        <translation>打开串口出错</translation>
    </message>
    <message>
        <source>File handle is not a comm handle </source>
        <translation>文件句柄不是串口句柄 </translation>
    </message>
    <message>
        <source>Unable to create read thread</source>
        <translation>无法创建读取线程</translation>
    </message>
    <message>
        <source>The system did not start the thread that reads the port; it may be short of memory.</source>
        <translation>系统未能启动读取串口的线程；可能是内存不足。</translation>
    </message>
</context>
<context>
    <name>quorvex::session::HeldPresses</name>
    <message>
        <source>%1 follows when %2 ends</source>
        <translation>%2结束后执行%1</translation>
    </message>
    <message>
        <source>1 press follows when %1 ends</source>
        <translation>%1结束后执行 1 次按键</translation>
    </message>
    <message>
        <source>%1 presses follow when %2 ends</source>
        <translation>%2结束后执行 %1 次按键</translation>
    </message>
    <message>
        <source>%1 and 1 press follow when %2 ends</source>
        <translation>%2结束后执行%1和 1 次按键</translation>
    </message>
    <message>
        <source>%1 and %2 presses follow when %3 ends</source>
        <translation>%3结束后执行%1和 %2 次按键</translation>
    </message>
</context>
<context>
    <name>quorvex::session::LinkStatus</name>
    <message>
        <source>nothing heard from the unit yet</source>
        <translation>尚未收到设备应答</translation>
    </message>
    <message>
        <source>unit heard %1 s ago</source>
        <translation>%1 秒前收到设备应答</translation>
    </message>
    <message>
        <source>unit heard %1 min ago</source>
        <translation>%1 分钟前收到设备应答</translation>
    </message>
    <message>
        <source>unit heard %1 h ago</source>
        <translation>%1 小时前收到设备应答</translation>
    </message>
    <message>
        <source>No reply from the unit on %1</source>
        <translation>%1 上的设备无应答</translation>
    </message>
    <message>
        <source>No port open</source>
        <translation>未打开串口</translation>
    </message>
    <message>
        <source>%1: open, %2</source>
        <translation>%1: 已打开，%2</translation>
    </message>
    <message>
        <source>%1: reopened, %2</source>
        <translation>%1: 已重新打开，%2</translation>
    </message>
    <message>
        <source>%1: could not be opened</source>
        <translation>%1: 无法打开</translation>
    </message>
    <message>
        <source>%1: lost, waiting for it to come back</source>
        <translation>%1: 已断开，等待它恢复</translation>
    </message>
    <message>
        <source>%1: lost; press Connect twice to open it again</source>
        <translation>%1: 已断开；按两次“连接”重新打开</translation>
    </message>
    <message>
        <source>%1: closed</source>
        <translation>%1: 已关闭</translation>
    </message>
    <message>
        <source> · logging to %1</source>
        <translation> · 日志写入 %1</translation>
    </message>
    <message>
        <source> · the session log stopped: %1</source>
        <translation> · 会话日志已停止：%1</translation>
    </message>
</context>
<context>
    <name>quorvex::session::Problem</name>
    <message>
        <source>The %1 holds the control character %2, which would steer the unit&apos;s line; nothing was sent</source>
        <translation>%1中含有控制字符 %2，会干扰设备线路；未发送任何内容</translation>
    </message>
    <message>
        <source>The %1 holds characters the unit&apos;s code page cannot hold (%2); nothing was sent</source>
        <translation>%1中含有设备编码无法表示的字符 (%2)；未发送任何内容</translation>
    </message>
    <message>
        <source>The %1 holds &apos;%&apos;, which ends a frame on the unit&apos;s line; nothing was sent</source>
        <translation>%1中含有 &apos;%&apos;，它在设备线路上会结束命令帧；未发送任何内容</translation>
    </message>
    <message>
        <source>Serial port %1 is no longer available</source>
        <translation>串口 %1 已不可用</translation>
    </message>
    <message>
        <source>The port %1 went away before the unit was done; check the cable and the adaptor</source>
        <translation>设备完成之前串口 %1 已断开；请检查电缆和转换器</translation>
    </message>
    <message>
        <source>%1 (Access password...)</source>
        <translation>%1（访问密码...）</translation>
    </message>
    <message>
        <source>%1; the fields keep their values</source>
        <translation>%1；各字段保持原值</translation>
    </message>
    <message>
        <source>The unit refused %1 (&apos;%2&apos;)</source>
        <translation>设备拒绝了 %1（&apos;%2&apos;）</translation>
    </message>
    <message>
        <source>The unit refused %1 (&apos;%2&apos;); check the access password (Access password...)</source>
        <translation>设备拒绝了 %1（&apos;%2&apos;）；请检查访问密码（访问密码...）</translation>
    </message>
    <message>
        <source>The unit refused %1 (&apos;%2&apos;); check the access password (--password-file)</source>
        <translation>设备拒绝了 %1（&apos;%2&apos;）；请检查访问密码 (--password-file)</translation>
    </message>
    <message>
        <source>The unit did not answer %1; check that it is switched on and connected to this port</source>
        <translation>设备未应答 %1；请检查设备是否已通电并连接到此串口</translation>
    </message>
    <message>
        <source>%1: %2; the unit&apos;s reply was not whole, so no setting was taken from it</source>
        <translation>%1: %2；设备的应答不完整，未从中读取任何参数</translation>
    </message>
    <message>
        <source>The line echoes what is sent: a loopback plug or an echoing adaptor? Nothing more was sent</source>
        <translation>线路回显了发送的内容：是否接了回环插头或会回显的转换器？未再发送任何内容</translation>
    </message>
    <message>
        <source>The frame is %1 bytes long; the serial line takes at most %2 bytes in one frame, so nothing was sent</source>
        <translation>命令帧长 %1 字节；串口线路一帧最多 %2 字节，因此未发送任何内容</translation>
    </message>
    <message>
        <source>.</source>
        <translation>。</translation>
    </message>
</context>
<context>
    <name>quorvex::session::Run</name>
    <message>
        <source>Read parameter</source>
        <translation>读取参数</translation>
    </message>
    <message>
        <source>Send all</source>
        <translation>全部发送</translation>
    </message>
    <message>
        <source>Compare with unit</source>
        <translation>与设备比对</translation>
    </message>
    <message>
        <source>Reading %1 of %2: %3</source>
        <translation>正在读取第 %1 项，共 %2 项：%3</translation>
    </message>
    <message>
        <source>Reading, last try: %1</source>
        <translation>正在读取，最后一次尝试：%1</translation>
    </message>
</context>
</TS>
