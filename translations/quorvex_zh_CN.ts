<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <location filename="../src/i18n/qt_texts.cpp" line="+10"/>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>文件夹</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drive</source>
        <translation>驱动器</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File</source>
        <translation>文件</translation>
    </message>
</context>
<context>
    <name>QSerialPort</name>
    <message>
        <location filename="../src/serial/open_diagnosis.cpp" line="+320"/>
        <source>Permission error while creating lock file</source>
        <translation>创建锁定文件时出现权限错误</translation>
    </message>
</context>
<context>
    <name>quorvex::app::AccessPassword</name>
    <message>
        <location filename="../src/app/access_password.cpp" line="+87"/>
        <source>Access password</source>
        <translation>访问密码</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>unchanged</source>
        <translation>不变</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Password the unit expects:</source>
        <translation>访问密码：</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remember it in the desktop keyring</source>
        <translation>保存在桌面密钥环中</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No keyring answers on this desktop: the password is kept for this session only.</source>
        <translation>未找到桌面密钥环：密码仅在本次运行期间保存。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The password is kept in the desktop keyring.</source>
        <translation>密码保存在桌面密钥环中。</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <source>The password is kept for this session only.</source>
        <translation>密码只在本次会话中保留。</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>No keyring answered: the password is kept for this session only.</source>
        <translation>密钥环没有应答：密码只在本次会话中保留。</translation>
    </message>
    <message>
        <location line="-133"/>
        <source>The access password remembered in the keyring is not used: %1</source>
        <translation>密钥环中保存的访问密码未被使用：%1</translation>
    </message>
</context>
<context>
    <name>quorvex::app::CommandLine</name>
    <message>
        <location filename="../src/app/command_line.cpp" line="+21"/>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1：%2
运行“%1 --help”查看更多信息。
</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Sets up a Quorvex GSM alarm and telemetry unit over a serial line.</source>
        <translation>通过串口设置 Quorvex GSM 报警与遥测设备。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Start with NAME in &quot;COM:&quot; (COM1 to COM5, a device such as ttyUSB0, or a path); press Connect to open it.</source>
        <translation>启动时在“COM:”中填入 NAME（COM1 至 COM5、ttyUSB0 之类的设备或路径）；按“连接”打开它。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--port needs a port name</source>
        <translation>--port 需要一个串口名</translation>
    </message>
</context>
<context>
    <name>quorvex::cli</name>
    <message>
        <location filename="../src/cli/access_password_source.cpp" line="+57"/>
        <source>--password-file %1 can be read by other users; chmod 600 keeps the access password yours</source>
        <translation>--password-file %1 其他用户也能读取；用 chmod 600 让访问密码只有你能读</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Access password of the unit (Enter: the remembered or factory one): </source>
        <translation>设备的访问密码（直接回车：用已记住的密码或出厂密码）： </translation>
    </message>
    <message>
        <location line="+57"/>
        <location filename="../src/cli/batch_plan.cpp" line="+163"/>
        <source>warning: %1</source>
        <translation>警告：%1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The typed password is longer than %1 bytes; no unit takes such a password</source>
        <translation>输入的密码超过 %1 字节；没有设备接受这样的密码</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The password remembered in the keyring is longer than %1 bytes; no unit takes such a password</source>
        <translation>密钥环中记住的密码超过 %1 字节；没有设备接受这样的密码</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_report.cpp" line="+289"/>
        <location line="+38"/>
        <source>it is %1, not a regular file</source>
        <translation>它是%1，不是普通文件</translation>
    </message>
    <message>
        <location filename="../src/cli/report_resume.cpp" line="+48"/>
        <source>line %1 is no JSON object</source>
        <translation>第 %1 行不是 JSON 对象</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>it is no UTF-8 text</source>
        <translation>它不是 UTF-8 文本</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>its header is not that of a quorvex report</source>
        <translation>其表头不是 quorvex 报告的表头</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>a report to resume is a .csv or a .jsonl file</source>
        <translation>要续做的报告须为 .csv 或 .jsonl 文件</translation>
    </message>
    <message>
        <location filename="../src/cli/command_help.cpp" line="+16"/>
        <source>The access password comes from --password-file FILE (its first line), else from
a prompt when stdin is a terminal, else from the keyring entry quorvex-setup
remembers, else the unit&apos;s factory password. It is never taken on the command
line, where the process list would show it, and never printed.

</source>
        <translation>访问密码取自 --password-file FILE（文件第一行）；没有时，若标准输入是终端则
提示输入；否则取 quorvex-setup 记在密钥环中的密码；再否则用设备的出厂密码。
密码从不从命令行读取（进程列表会显示它），也从不显示。

</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>P is COM1 to COM5 (/dev/ttyS0 to /dev/ttyS4), a device name such as ttyUSB0, a
path such as /dev/serial/by-id/usb-... or ./unit.tty, or a file of the current
folder (s0.tty when ./s0.tty exists). The port opens before the password is asked.

</source>
        <translation>P 为 COM1 至 COM5（/dev/ttyS0 至 /dev/ttyS4）、设备名（如 ttyUSB0）、
路径（如 /dev/serial/by-id/usb-... 或 ./unit.tty），或当前文件夹中的文件
（存在 ./s0.tty 时可写 s0.tty）。先打开串口，再询问密码。

</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Exit status: 0 done; 1 settings differ (verify), the unit does not hold what
was sent (apply), or the unit did not answer, refused, or gave a reply that
could not be read whole; 2 usage error; 3 the port could not be opened or
went away. With --json an error is printed on stdout too, as
{&quot;error&quot;: {&quot;code&quot;: STATUS, &quot;message&quot;: TEXT}}, TEXT the whole message.
With several ports a closing line for each unit gives its cause.
</source>
        <translation>退出状态：0 完成；1 参数不同（verify）、设备中未保存已发送的参数（apply），
或设备无应答、拒绝，或应答未能完整读取；2 用法错误；3 串口无法打开或已断开。
使用 --json 时，错误也输出到标准输出，形如
{&quot;error&quot;: {&quot;code&quot;: STATUS, &quot;message&quot;: TEXT}}，TEXT 为完整消息。
有多个串口时，每台设备的结束行给出其原因。
</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>One JSON array of objects instead of lines.</source>
        <translation>输出一个 JSON 对象数组，而不是逐行文本。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write the profile to FILE (saved whole or not at all);
with several ports FILE is a folder: PORT.profile in it.</source>
        <translation>把配置文件写入 FILE（要么完整保存，要么不保存）；
多个串口时 FILE 为文件夹，其中写入 PORT.profile。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print the settings as one JSON object on stdout, key by key.</source>
        <translation>以一个 JSON 对象在标准输出上逐项输出参数。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Send VALUE for the setting KEY instead of the file&apos;s
(station=018, clock=now, any key of a profile).</source>
        <translation>为参数 KEY 发送 VALUE，而不是文件中的值
（station=018、clock=now，或配置文件的任一键）。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Also set the unit&apos;s clock to this computer&apos;s time.</source>
        <translation>同时把设备的时钟设为本机时间。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do not read the unit afterwards: &quot;sent, not checked&quot;.</source>
        <translation>发送后不读取设备：“已发送，未核对”。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>End the frame with &quot;#%&quot; (numbers and texts) instead of &quot;%&quot;.</source>
        <translation>命令帧以 &quot;#%&quot; 结尾（用于号码和文本），而不是 &quot;%&quot;。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wait MS milliseconds for the answer to begin (default 2000).</source>
        <translation>等待应答开始的毫秒数 MS（默认 2000）。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Compare with VALUE for the setting KEY instead of the
file&apos;s, as apply --set sent it.</source>
        <translation>参数 KEY 与 VALUE 比对，而不是与文件中的值比对，
与 apply --set 发送的一致。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print the differences as one JSON object on stdout.</source>
        <translation>以一个 JSON 对象在标准输出上输出差异。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The units of a batch, in place of --port: a header row
naming &quot;port&quot; and profile keys (or &quot;clock&quot;), then one
row a unit, its values in place of the profile&apos;s.</source>
        <translation>批量的设备，代替 --port：首行为表头，列出 &quot;port&quot;
和配置文件的键（或 &quot;clock&quot;）；其后每台设备一行，
其中的值代替配置文件中的值。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Run only the units REPORT does not say hold the same
profile and values; the report goes on in REPORT.</source>
        <translation>只运行 REPORT 中未记为已保存相同配置文件和值的
设备；报告接着写入 REPORT。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Keep the window&apos;s timed pace, for a unit that needs it.</source>
        <translation>保持窗口程序的定时节奏，用于需要它的设备。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The serial port the unit is on; several run side by side.</source>
        <translation>设备所在的串口；可给多个，并行运行。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The serial port the unit is on.</source>
        <translation>设备所在的串口。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The access password on the first line of FILE.</source>
        <translation>FILE 的第一行为访问密码。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print this help.</source>
        <translation>显示本帮助。</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+19"/>
        <source>Usage: quorvex %1</source>
        <translation>用法：quorvex %1</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Reads, sets and checks a Quorvex GSM alarm and telemetry unit over a serial
line, for scripts and batches of units.</source>
        <translation>通过串口读取、设置和核对 Quorvex GSM 报警与遥测设备，
供脚本和批量设备使用。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Commands:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Every command takes --help. quorvex --version prints the version.</source>
        <translation>每个命令都接受 --help。quorvex --version 显示版本。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>运行 &apos;%1 --help&apos; 查看更多信息。</translation>
    </message>
    <message>
        <location filename="../src/cli/command_line.cpp" line="+33"/>
        <source>no command given</source>
        <translation>未给出命令</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>a command comes first, not the option &apos;%1&apos;</source>
        <translation>应先给出命令，而不是选项 “%1”</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unknown command &apos;%1&apos;</source>
        <translation>未知命令 “%1”</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>the access password is not taken on the command line, where the process list shows it; put it in a file and give --password-file FILE</source>
        <translation>访问密码不从命令行读取（进程列表会显示它）；请把它写入文件，并给出 --password-file FILE</translation>
    </message>
    <message>
        <location line="+71"/>
        <location filename="../src/cli/register_command_line.cpp" line="+129"/>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的命令行参数 “%1”</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>send needs a command body</source>
        <translation>send 需要一条命令内容</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 needs a profile FILE</source>
        <translation>%1 需要配置文件 FILE</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--units needs a file</source>
        <translation>--units 需要一个文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--units names the ports: give no --port with it</source>
        <translation>--units 已指定串口：不要同时给出 --port</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--json takes one --port; a batch&apos;s results go to --report FILE.jsonl</source>
        <translation>--json 只接受一个 --port；批量的结果写入 --report FILE.jsonl</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--resume needs the report&apos;s file</source>
        <translation>--resume 需要报告文件</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/cli/register_command_line.cpp" line="+22"/>
        <source>--port P is needed</source>
        <translation>需要 --port P</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 takes one --port</source>
        <translation>%1 只接受一个 --port</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a --port is given twice</source>
        <translation>同一个 --port 给出了两次</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>--json takes one --port</source>
        <translation>--json 只接受一个 --port</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--password-file needs a file</source>
        <translation>--password-file 需要一个文件</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>--output needs a file</source>
        <translation>--output 需要一个文件</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>--timeout needs milliseconds from 1 to 600000</source>
        <translation>--timeout 需要 1 到 600000 之间的毫秒数</translation>
    </message>
    <message>
        <location filename="../src/cli/unit.h" line="+54"/>
        <source>refused: %1</source>
        <translation>设备拒绝：%1</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_report.cpp" line="-129"/>
        <location filename="../src/cli/history_command.cpp" line="+25"/>
        <location filename="../src/cli/unit.h" line="+32"/>
        <source>port lost</source>
        <translation>串口已断开</translation>
    </message>
    <message>
        <location filename="../src/cli/history_command.cpp" line="+0"/>
        <location filename="../src/cli/unit.h" line="+1"/>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <location filename="../src/cli/unit.h" line="+87"/>
        <source>port not opened</source>
        <translation>串口未打开</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>%1, %2 s</source>
        <translation>%1，%2 秒</translation>
    </message>
    <message>
        <location line="-126"/>
        <source>%1: %2, %3 s</source>
        <translation>%1: %2，%3 秒</translation>
    </message>
    <message>
        <location filename="../src/cli/unit.cpp" line="+37"/>
        <source>no answer to PARAMETER%1</source>
        <translation>PARAMETER%1 无应答</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>PARAMETER%1 not read whole</source>
        <translation>PARAMETER%1 未完整读取</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 not whole: %2</source>
        <translation>%1 不完整：%2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the line echoes</source>
        <translation>线路有回显</translation>
    </message>
    <message>
        <location filename="../src/cli/unit_runner.cpp" line="+43"/>
        <source>port</source>
        <translation>串口</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>station</source>
        <translation>站号</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>time</source>
        <translation>用时</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>result</source>
        <translation>结果</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <location line="+106"/>
        <location line="+8"/>
        <source>The report could not be written: %1; the batch goes on</source>
        <translation>无法写入报告：%1；批量继续进行</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_plan.cpp" line="-99"/>
        <location line="+97"/>
        <source>%1 was read as GBK text</source>
        <translation>%1 已按 GBK 文本读取</translation>
    </message>
    <message>
        <location filename="../src/cli/unit.cpp" line="+26"/>
        <source>%1 not read whole</source>
        <translation>%1 未完整读取</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The unit&apos;s replies were not whole for %1</source>
        <translation>设备对 %1 的应答不完整</translation>
    </message>
    <message>
        <location filename="../src/cli/ports_command.cpp" line="+16"/>
        <source>No serial port found</source>
        <translation>未找到串口</translation>
    </message>
    <message>
        <location filename="../src/cli/read_command.cpp" line="+18"/>
        <source>Several units need -o FOLDER: each profile goes to a file of its own</source>
        <translation>多台设备需要 -o FOLDER：每个配置文件各写入一个文件</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The ports %1 and %2 would both be saved to %3; read them one at a time, each with its own -o FILE</source>
        <translation>串口 %1 和 %2 会保存到同一个文件 %3；请逐个读取，各用自己的 -o FILE</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../src/cli/sheet_command.cpp" line="+122"/>
        <location line="+37"/>
        <source>Cannot save %1: %2</source>
        <translation>无法保存 %1：%2</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/cli/sheet_command.cpp" line="-32"/>
        <source>Cannot save %1: the folder %2 cannot be written to</source>
        <translation>无法保存 %1：文件夹 %2 不可写</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/cli/sheet_command.cpp" line="+1"/>
        <source>Cannot save %1: the folder %2 does not exist</source>
        <translation>无法保存 %1：文件夹 %2 不存在</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A reply could not be read whole; no profile was written</source>
        <translation>有应答未能完整读取；未写出配置文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A reply could not be read whole; no profile was saved, a file that was there is untouched</source>
        <translation>有应答未能完整读取；未保存配置文件，原有文件保持不变</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Left out, the unit&apos;s text could not be sent back as it is: %1</source>
        <translation>已略去，设备中的内容无法原样发回：%1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The unit&apos;s settings make no profile: %1</source>
        <translation>设备的参数构不成配置文件：%1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no profile</source>
        <translation>无配置文件</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>not saved</source>
        <translation>未保存</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The profile was saved to %1</source>
        <translation>配置文件已保存到 %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>read</source>
        <translation>已读取</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_plan.cpp" line="-78"/>
        <source>verify cannot compare the clock</source>
        <translation>verify 无法比对时钟</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Cannot resume from %1: %2</source>
        <translation>无法从 %1 续做：%2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Every unit holds the profile and its values by %1; nothing to run</source>
        <translation>据 %1，每台设备都已保存该配置文件及其值；无需运行</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of %2 units hold the profile and their values by %3; running the other %4</source>
        <translation>据 %3，%2 台设备中有 %1 台已保存该配置文件及其值；继续处理其余 %4 台</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Cannot write the report %1: %2</source>
        <translation>无法写入报告 %1：%2</translation>
    </message>
    <message>
        <location filename="../src/cli/units_command.cpp" line="+34"/>
        <location filename="../src/cli/verify_command.cpp" line="+42"/>
        <source>%1: profile %2, unit %3</source>
        <translation>%1: 配置文件 %2，设备 %3</translation>
    </message>
    <message>
        <location filename="../src/cli/apply_plan.cpp" line="+63"/>
        <location filename="../src/cli/verify_command.cpp" line="+10"/>
        <source>Not read from the unit, so not compared: %1</source>
        <translation>未从设备读到，因此未比对：%1</translation>
    </message>
    <message>
        <location filename="../src/cli/verify_command.cpp" line="+7"/>
        <source>matches</source>
        <translation>一致</translation>
    </message>
    <message>
        <location filename="../src/cli/apply_plan.cpp" line="+7"/>
        <location filename="../src/cli/verify_command.cpp" line="+6"/>
        <source>A reply could not be read whole; nothing was compared</source>
        <translation>有应答未能完整读取；未进行比对</translation>
    </message>
    <message>
        <location filename="../src/cli/sending.cpp" line="+73"/>
        <source>not sent</source>
        <translation>未发送</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Stopped before the unit answered any command. Running apply again finishes the unit.</source>
        <translation>在设备应答任何命令之前已停止。再次运行 apply 即可完成该设备。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stopped before the unit answered any command; %1 may have reached the unit too. Running apply again finishes the unit.</source>
        <translation>在设备应答任何命令之前已停止；%1 可能也已到达设备。再次运行 apply 即可完成该设备。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stopped; sent and answered: %1. Running apply again finishes the unit.</source>
        <translation>已停止；已发送并得到应答：%1。再次运行 apply 即可完成该设备。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stopped; sent and answered: %1; %2 may have reached the unit too. Running apply again finishes the unit.</source>
        <translation>已停止；已发送并得到应答：%1；%2 可能也已到达设备。再次运行 apply 即可完成该设备。</translation>
    </message>
    <message>
        <location filename="../src/cli/apply_command.cpp" line="+61"/>
        <source>%1: sent %2, the unit holds %3</source>
        <translation>%1: 已发送 %2，设备中为 %3</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Not checked, the unit did not report them whole: %1</source>
        <translation>未核对，设备未完整报告：%1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The unit holds every setting sent.</source>
        <translation>设备已保存所有已发送的参数。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>applied</source>
        <translation>已写入</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sent, but the unit does not hold %1 of the settings sent.</source>
        <translation>已发送，但设备未保存其中 %1 项参数。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the unit does not hold %1 of the settings sent</source>
        <translation>设备未保存已发送参数中的 %1 个</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Sent, but %1 of the settings sent not checked.</source>
        <translation>已发送，但已发送参数中有 %1 个未核对。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of the settings sent not checked</source>
        <translation>已发送参数中有 %1 个未核对</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>Sent, but the check could not read the unit whole: run verify to see what it holds</source>
        <translation>已发送，但核对时未能完整读取设备：运行 verify 查看设备中的参数</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_plan.cpp" line="+16"/>
        <source>--set takes KEY=VALUE, not &apos;%1&apos;</source>
        <translation>--set 需要 KEY=VALUE，而不是 “%1”</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>takes KEY=VALUE, not &apos;%1&apos;</source>
        <translation>需要 KEY=VALUE，而不是 “%1”</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>--set clock takes now or YYMMDDhhmm, not &apos;%1&apos;</source>
        <translation>--set clock 需要 now 或 YYMMDDhhmm，而不是 “%1”</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>clock takes now or YYMMDDhhmm, not &apos;%1&apos;</source>
        <translation>clock 需要 now 或 YYMMDDhhmm，而不是 “%1”</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--set: no setting is called &apos;%1&apos;</source>
        <translation>--set: 没有名为 “%1” 的参数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no setting is called &apos;%1&apos;</source>
        <translation>没有名为 “%1” 的参数</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--set: %1</source>
        <translation>--set: %1</translation>
    </message>
    <message>
        <location filename="../src/cli/apply_command.cpp" line="+55"/>
        <source>%1: %2; nothing was sent</source>
        <translation>%1: %2；未发送任何内容</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>(no reply)</source>
        <translation>（无应答）</translation>
    </message>
    <message>
        <location line="-83"/>
        <source>no answer to %1</source>
        <translation>%1 无应答</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sent, not checked.</source>
        <translation>已发送，未核对。</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/cli/batch_report.cpp" line="+4"/>
        <location filename="../src/cli/history_command.cpp" line="-2"/>
        <source>sent, not checked</source>
        <translation>已发送，未核对</translation>
    </message>
    <message>
        <location filename="../src/cli/send_command.cpp" line="+16"/>
        <source>command body</source>
        <translation>命令内容</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the command body is too long for one frame</source>
        <translation>命令内容太长，一个命令帧放不下</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The unit did not answer within %1 ms</source>
        <translation>设备在 %1 毫秒内无应答</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_report.cpp" line="-6"/>
        <location filename="../src/cli/history_command.cpp" line="+1"/>
        <location filename="../src/cli/send_command.cpp" line="+3"/>
        <source>no answer</source>
        <translation>无应答</translation>
    </message>
    <message>
        <location filename="../src/cli/send_command.cpp" line="+4"/>
        <source>sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <location filename="../src/cli/commands.cpp" line="+49"/>
        <source>Stopped before the command was done</source>
        <translation>命令完成前已停止</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The results could not be written to stdout: %1</source>
        <translation>结果无法写入标准输出：%1</translation>
    </message>
    <message>
        <location filename="../src/cli/units_file.cpp" line="+168"/>
        <source>line %1: text after the closing quote of a cell</source>
        <translation>第 %1 行：单元格的右引号后还有文字</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>line %1: a quote opened on line %2 is never closed</source>
        <translation>第 %1 行：第 %2 行开始的引号没有闭合</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1, %2.</source>
        <translation>%1，%2。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 holds no header and no unit.</source>
        <translation>%1 既没有表头，也没有设备。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1, line %2, column %3</source>
        <translation>%1，第 %2 行，第 %3 列</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: the header names no column here.</source>
        <translation>%1：表头此处没有列名。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1: &quot;%2&quot; is named twice.</source>
        <translation>%1：“%2” 出现了两次。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1, line %2: the header has no &quot;port&quot; column.</source>
        <translation>%1，第 %2 行：表头中没有 &quot;port&quot; 列。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 names no unit: it holds the header only.</source>
        <translation>%1 没有列出设备：只有表头。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1, line %2, column &quot;%3&quot;</source>
        <translation>%1，第 %2 行，“%3” 列</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1, line %2: %3 cells, but the header names %4 columns.</source>
        <translation>%1，第 %2 行：有 %3 个单元格，但表头只有 %4 列。</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>%1: the unit has no port.</source>
        <translation>%1：该设备没有串口。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: %2 is the device of line %3 too (%4).</source>
        <translation>%1：%2 也是第 %3 行的设备（%4）。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Cannot read the units file %1: %2.</source>
        <translation>无法读取设备列表文件 %1：%2。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is neither UTF-8 nor GBK text.</source>
        <translation>%1 既不是 UTF-8 也不是 GBK 文本。</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_report.cpp" line="-91"/>
        <source>it is no quorvex report</source>
        <translation>它不是 quorvex 报告</translation>
    </message>
    <message>
        <location line="+186"/>
        <source>it is larger than %1 MiB; name a new one</source>
        <translation>它大于 %1 MiB；请另给一个新文件</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The last row of %1 was cut short (a crash or a full disk): it was dropped, and its unit counts as not done</source>
        <translation>%1 的最后一行不完整（程序崩溃或磁盘已满）：已删去该行，其设备按未完成计</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>%1; the part of the row written could not be taken back</source>
        <translation>%1；已写入的半行无法撤回</translation>
    </message>
    <message>
        <location filename="../src/cli/report_resume.cpp" line="-42"/>
        <source>line %1 is no row of a quorvex report</source>
        <translation>第 %1 行不是 quorvex 报告的一行</translation>
    </message>
    <message>
        <location filename="../src/cli/command_help.cpp" line="-54"/>
        <source>Run at most N units at a time; the others wait their
turn (by default as many as the open-file limit lets
run, up to 256).</source>
        <translation>同时最多运行 N 台设备，其余的排队等候
（默认为打开文件数上限所允许的台数，
最多 256 台）。</translation>
    </message>
    <message>
        <location filename="../src/cli/command_line.cpp" line="-58"/>
        <source>--jobs needs a number of units from 1 to %1</source>
        <translation>--jobs 需要 1 到 %1 之间的设备台数</translation>
    </message>
    <message>
        <location filename="../src/cli/unit.h" line="-18"/>
        <source>not run: too few file descriptors</source>
        <translation>未运行：文件描述符不足</translation>
    </message>
    <message>
        <location filename="../src/cli/unit_runner.cpp" line="-108"/>
        <source>%1 of %2 units ended well; the table lists the others</source>
        <translation>%2 台设备中 %1 台顺利完成；表中列出其余设备</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>At most %1 units run at a time: the open-file limit (ulimit -n %2) lets no more run</source>
        <translation>同时最多运行 %1 台设备：打开文件数上限（ulimit -n %2）不允许更多</translation>
    </message>
    <message>
        <location line="+166"/>
        <source>Too few file descriptors are free to open another port (%1 of the %2 this process may open are in use): %3 units were not run; raise the limit with ulimit -n</source>
        <translation>空闲的文件描述符不足，无法再打开串口（本进程最多可打开 %2 个，已用 %1 个）：%3 台设备未运行；请用 ulimit -n 提高上限</translation>
    </message>
    <message>
        <location line="-136"/>
        <source>The report could not be written: %1</source>
        <translation>无法写入报告：%1</translation>
    </message>
    <message>
        <location line="+163"/>
        <source>%1 more units hold the profile and their values by %2, whose rows show the access password masked; they were not run</source>
        <translation>据 %2（其中的行已将访问密码遮盖），另有 %1 台设备已保存该配置文件及其值；这些设备未运行</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_plan.cpp" line="-146"/>
        <source>--report %1 is the units file: a report needs a file of its own</source>
        <translation>--report %1 是设备列表文件：报告需要单独的文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--report %1 is the profile: a report needs a file of its own</source>
        <translation>--report %1 是配置文件：报告需要单独的文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--report %1 is the password file: a report needs a file of its own</source>
        <translation>--report %1 是密码文件：报告需要单独的文件</translation>
    </message>
    <message>
        <location filename="../src/cli/apply_command.cpp" line="-18"/>
        <source>What the unit holds is unknown: run without --no-check to check it.</source>
        <translation>设备中保存的内容未知：不带 --no-check 运行即可核对。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 answered in other words: %2</source>
        <translation>%1 的应答是其他内容：%2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the answer to %1 did not end: %2</source>
        <translation>%1 的应答没有结束：%2</translation>
    </message>
    <message>
        <location filename="../src/cli/output.cpp" line="+239"/>
        <source>%1 of %2 units ended, %3 running, %4 waiting</source>
        <translation>%2 台设备中已结束 %1 台，运行中 %3 台，等候 %4 台</translation>
    </message>
    <message>
        <location filename="../src/cli/access_password_source.cpp" line="-12"/>
        <source>The typed password: %1</source>
        <translation>输入的密码：%1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The password remembered in the keyring: %1</source>
        <translation>密钥环中保存的密码：%1</translation>
    </message>
    <message>
        <location filename="../src/cli/history_command.cpp" line="-2"/>
        <source>done</source>
        <translation>完成</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>holds</source>
        <translation>已保存</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_report.cpp" line="-167"/>
        <location filename="../src/cli/history_command.cpp" line="+1"/>
        <source>differs</source>
        <translation>有差异</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/cli/history_command.cpp" line="+1"/>
        <source>refused</source>
        <translation>被拒绝</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../src/cli/history_command.cpp" line="+2"/>
        <source>failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <location filename="../src/cli/history_command.cpp" line="+10"/>
        <source>(not read)</source>
        <translation>（未读取）</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the first read of this station</source>
        <translation>该站号的首次读取</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>changed: %1: %2 -&gt; %3</source>
        <translation>已改变：%1：%2 -&gt; %3</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>differs: %1: wanted %2, the unit holds %3</source>
        <translation>有差异：%1：应为 %2，设备中为 %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>not read: %1 (wanted %2)</source>
        <translation>未读取：%1（应为 %2）</translation>
    </message>
    <message>
        <location line="+55"/>
        <location filename="../src/cli/units_command.cpp" line="+26"/>
        <source>The register cannot be read: %1</source>
        <translation>无法读取记录库：%1</translation>
    </message>
    <message>
        <location filename="../src/cli/register_command_line.cpp" line="-126"/>
        <source>Only the runs of station N (17 is 017).</source>
        <translation>只列出站号 N 的运行（17 即 017）。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Only the runs on port P, by its name or its
adaptor&apos;s /dev/serial/by-id name.</source>
        <translation>只列出串口 P 上的运行，按串口名或转换器的
/dev/serial/by-id 名称。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Only the runs since DATE: 2026-12-16, or
2026-12-16T09:30 (local time unless it ends
in Z or +08:00).</source>
        <translation>只列出 DATE 以来的运行：2026-12-16 或
2026-12-16T09:30（本地时间，除非以 Z 或
+08:00 结尾）。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>One JSON object a line, a line a run.</source>
        <translation>每行一个 JSON 对象，每次运行一行。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Under each station, the settings in which its
last read differs from PROFILE.</source>
        <translation>在每个站号下列出其最后一次读取与
PROFILE 不同的参数。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>One JSON object a line, a line a station.</source>
        <translation>每行一个 JSON 对象，每个站号一行。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ask the team register at URL instead of this
computer&apos;s.</source>
        <translation>查询 URL 处的团队记录库，而不是本机的。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The team register (else $QUORVEX_REGISTER).</source>
        <translation>团队记录库（否则为 $QUORVEX_REGISTER）。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Record the run in the team register at URL too
(else $QUORVEX_REGISTER).</source>
        <translation>也将运行记录到 URL 处的团队记录库
（否则为 $QUORVEX_REGISTER）。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Record nothing of the run.</source>
        <translation>不记录本次运行。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Every read, apply and verify is recorded in this computer&apos;s register,
$XDG_DATA_HOME/quorvex/register.sqlite (else
~/.local/share/quorvex/register.sqlite), and sent to the team&apos;s
PostgreSQL register when --register URL or QUORVEX_REGISTER names one:
postgresql://USER@HOST:PORT/DB, its password in ~/.pgpass. A team
register that cannot be reached costs a run at most 2 s and is said once;
the records wait for the next run or quorvex sync.

</source>
        <translation>每次读取、写入和核对都记录在本机记录库
$XDG_DATA_HOME/quorvex/register.sqlite（否则为
~/.local/share/quorvex/register.sqlite）中；当 --register URL 或
QUORVEX_REGISTER 指定了团队的 PostgreSQL 记录库时也发送到那里：
postgresql://USER@HOST:PORT/DB，其密码放在 ~/.pgpass 中。无法连接的
团队记录库最多使一次运行多等 2 秒，并且只提示一次；记录会等到
下一次运行或 quorvex sync 时再发送。

</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Exit status: 0 done; 1 the register could not be read (history,
units), or records still wait (sync); 2 usage error.
</source>
        <translation>退出状态：0 完成；1 无法读取记录库（history、units），或仍有
记录在等待（sync）；2 用法错误。
</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+66"/>
        <source>--register needs a URL</source>
        <translation>--register 需要一个 URL</translation>
    </message>
    <message>
        <location line="-64"/>
        <source>give --register URL or --no-register, not both</source>
        <translation>请给出 --register URL 或 --no-register，不能同时给出</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>--station needs a station number</source>
        <translation>--station 需要一个站号</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>--since takes a date, 2026-12-16, or a date and a time, 2026-12-16T09:30</source>
        <translation>--since 需要一个日期（2026-12-16）或日期和时间（2026-12-16T09:30）</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--differs-from needs a profile FILE</source>
        <translation>--differs-from 需要一个配置文件 FILE</translation>
    </message>
    <message>
        <location filename="../src/cli/register_source.cpp" line="+23"/>
        <source>The team register %1 cannot be read: %2</source>
        <translation>无法读取团队记录库 %1：%2</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../src/cli/sync_command.cpp" line="+28"/>
        <location line="+20"/>
        <source>The register %1 cannot be read: %2</source>
        <translation>无法读取记录库 %1：%2</translation>
    </message>
    <message>
        <location filename="../src/cli/sync_command.cpp" line="-33"/>
        <source>No team register is named: give --register URL or set QUORVEX_REGISTER</source>
        <translation>未指定团队记录库：请给出 --register URL 或设置 QUORVEX_REGISTER</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The team register %1 is not used: %2. Records that wait: %3.</source>
        <translation>未使用团队记录库 %1：%2。等待中的记录：%3。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The team register %1 refused the records: %2</source>
        <translation>团队记录库 %1 拒绝了这些记录：%2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Records sent to %1: %2. Records that wait: %3.</source>
        <translation>已发送到 %1 的记录：%2。等待中的记录：%3。</translation>
    </message>
    <message>
        <location filename="../src/cli/units_command.cpp" line="-41"/>
        <source>%1  last read %2  %3  %4  %5@%6
</source>
        <translation>%1  最后读取 %2  %3  %4  %5@%6
</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>not read: %1</source>
        <translation>未读取：%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no setting differs</source>
        <translation>与配置文件无差异</translation>
    </message>
    <message>
        <location filename="../src/cli/command_help.cpp" line="-75"/>
        <source>Exit status: 0 the sheet was written; 1 it could not be written (a full disk);
2 usage error (a profile file that is not one, a folder that does not exist).
</source>
        <translation>退出状态：0 调试记录单已写入；1 无法写入（磁盘已满）；
2 用法错误（不是配置文件的文件、不存在的文件夹）。
</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Write the sheet to SHEET.pdf (saved whole or not at all):
one A4 page, two when the alarm texts are long.</source>
        <translation>把调试记录单写入 SHEET.pdf（要么完整保存，要么不保存）：
一页 A4，报警短信内容长时两页。</translation>
    </message>
    <message>
        <location filename="../src/cli/command_line.cpp" line="+49"/>
        <source>sheet needs -o SHEET.pdf</source>
        <translation>sheet 需要 -o SHEET.pdf</translation>
    </message>
    <message>
        <location filename="../src/cli/sheet_command.cpp" line="-37"/>
        <source>%1 is not installed beside quorvex</source>
        <translation>%1 没有随 quorvex 安装</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 belongs to another version of quorvex</source>
        <translation>%1 属于另一版本的 quorvex</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The sheet cannot be drawn: %1</source>
        <translation>无法生成调试记录单：%1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The sheet could not be drawn</source>
        <translation>调试记录单未能生成</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The sheet was saved to %1 (1 page)</source>
        <translation>调试记录单已保存到 %1（1 页）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The sheet was saved to %1 (%2 pages)</source>
        <translation>调试记录单已保存到 %1（%2 页）</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>Cannot save %1: it is the profile the sheet is of</source>
        <translation>无法保存 %1：它就是调试记录单所依据的配置文件</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_report.cpp" line="-86"/>
        <source>it is no quorvex report: %1</source>
        <translation>它不是 quorvex 报告：%1</translation>
    </message>
    <message>
        <location line="-88"/>
        <location filename="../src/cli/units_file.cpp" line="-274"/>
        <source>Port</source>
        <translation>串口</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Adaptor</source>
        <translation>转换器</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Serial number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Station</source>
        <translation>站号</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Profile</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Values</source>
        <translation>参数值</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/cli/xlsx_report.cpp" line="+227"/>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Differences</source>
        <translation>差异</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Started</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Seconds</source>
        <translation>秒数</translation>
    </message>
    <message>
        <location line="+151"/>
        <source>holds the profile</source>
        <translation>设备已保存配置</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>not run</source>
        <translation>未运行</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>a report is a .csv, a .jsonl or an .xlsx file, or - for the standard output</source>
        <translation>报告须为 .csv、.jsonl 或 .xlsx 文件，或用 - 表示标准输出</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>it exists, and a workbook is written whole, never added to: name a new file (a .csv or .jsonl report is added to)</source>
        <translation>该文件已存在，而工作簿每次整体写入，不会追加：请指定一个新文件（.csv 或 .jsonl 报告可以追加）</translation>
    </message>
    <message>
        <location filename="../src/cli/report_resume.cpp" line="+33"/>
        <source>an .xlsx report is for people and is not read back: resume from a .csv or .jsonl report (--report FILE.csv writes one)</source>
        <translation>.xlsx 报告供人阅读，不会被读回：请从 .csv 或 .jsonl 报告续做（--report FILE.csv 会写出一份）</translation>
    </message>
    <message>
        <location filename="../src/cli/command_help.cpp" line="+19"/>
        <source>A row a unit as each one ends, synced to the disk:
REPORT.csv or REPORT.jsonl, REPORT.xlsx (a new workbook,
not resumed from), or - for stdout (JSON lines alone).</source>
        <translation>每台设备结束时写入一行，并同步到磁盘：
REPORT.csv 或 REPORT.jsonl、REPORT.xlsx（新的
工作簿，不能从中续做），
- 表示标准输出（只有 JSON 行）。</translation>
    </message>
    <message>
        <location filename="../src/cli/command_line.cpp" line="-77"/>
        <source>a report is a .csv, a .jsonl or an .xlsx file, or - for the standard output, not &apos;%1&apos;</source>
        <translation>报告须为 .csv、.jsonl 或 .xlsx 文件，或用 - 表示标准输出，而不是 “%1”</translation>
    </message>
    <message>
        <location filename="../src/cli/xlsx_report.cpp" line="-163"/>
        <source>libxlsxwriter could not be loaded (%1); Debian&apos;s libxlsxwriter4 writes workbooks</source>
        <translation>无法加载 libxlsxwriter（%1）；工作簿由 Debian 的 libxlsxwriter4 写出</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>%1 lacks a function quorvex writes workbooks with</source>
        <translation>%1 缺少 quorvex 写工作簿所用的函数</translation>
    </message>
    <message>
        <location line="+79"/>
        <location line="+58"/>
        <source>Units</source>
        <translation>设备</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>By result</source>
        <translation>按结果</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In words</source>
        <translation>说明</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>every unit</source>
        <translation>全部设备</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>the workbook could not be made</source>
        <translation>无法创建工作簿</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_plan.cpp" line="+50"/>
        <source>--report %1 is a password file of the units file: a report needs a file of its own</source>
        <translation>--report %1 是设备清单中的密码文件：报告需要一个单独的文件</translation>
    </message>
    <message>
        <location filename="../src/cli/units_file.cpp" line="+176"/>
        <source>%1: a password does not belong in a spreadsheet, which is copied and mailed: put each unit&apos;s password in a file of its own (chmod 600) and name that file in a &quot;passwordFile&quot; column.</source>
        <translation>%1：密码不应写在表格里，表格会被复制和邮寄：请把每台设备的密码放在单独的文件中（chmod 600），并在 &quot;passwordFile&quot; 列中写出该文件名。</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>The password file %1 can be read by other users; chmod 600 keeps the access password yours</source>
        <translation>密码文件 %1 可被其他用户读取；chmod 600 可使访问密码只归你所有</translation>
    </message>
    <message>
        <location filename="../src/cli/command_help.cpp" line="-85"/>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A column of UNITS.csv may be named by its key or as the window names the setting, in English or in Chinese: %1, and so on for every setting.</source>
        <translation>UNITS.csv 的列名可以是参数的键，也可以是窗口中参数的名称（英文或中文）：%1，其余参数依此类推。</translation>
    </message>
    <message>
        <location filename="../src/cli/units_file.cpp" line="-237"/>
        <source>Clock</source>
        <translation>时钟</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date/time</source>
        <translation>日期时间</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Password file</source>
        <translation>密码文件</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Control Centre #1 number</source>
        <translation>监控中心1号码</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Control Centre #2 number</source>
        <translation>监控中心2号码</translation>
    </message>
    <message>
        <location line="+177"/>
        <source>%1: no setting is called &quot;%2&quot; (a column is &quot;port&quot;, &quot;clock&quot;, &quot;passwordFile&quot;, a key of a profile file, or a setting as the window names it, in English or Chinese).</source>
        <translation>%1：没有名为 “%2” 的参数（列名应为 &quot;port&quot;、&quot;clock&quot;、&quot;passwordFile&quot;、配置文件的键，或窗口中参数的英文或中文名称）。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: &quot;%2&quot; is named twice (as &quot;%3&quot;).</source>
        <translation>%1：&quot;%2&quot; 出现了两次（作为 &quot;%3&quot;）。</translation>
    </message>
    <message>
        <location filename="../src/cli/command_info.h" line="+29"/>
        <source>List the serial ports of this computer, and the simulated unit&apos;s when it runs.</source>
        <translation>列出本机的串口；模拟设备运行时也列出它的串口。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Read the unit&apos;s settings back and write them as a profile to FILE or stdout.</source>
        <translation>读取设备的参数，作为配置文件写入 FILE 或标准输出。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Send every setting of the profile FILE to the unit, print each reply, then read
the unit and name each setting sent that it does not hold.</source>
        <translation>把配置文件 FILE 的每项参数发送到设备并显示每条应答，然后读取
设备，列出已发送但设备中未保存的参数。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Read the unit and print the settings that differ from the profile FILE.</source>
        <translation>读取设备，显示与配置文件 FILE 不同的参数。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Send one command body, such as STATUS, and print the unit&apos;s reply.</source>
        <translation>发送一条命令内容（如 STATUS），显示设备的应答。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>List the runs the register keeps, newest first: what ran, how it came
out, and what changed.</source>
        <translation>列出记录库保存的运行，最新的在前：运行了什么、结果如何、
改变了什么。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>List each station the register knows with its last read, and the
settings in which that read differs from PROFILE.</source>
        <translation>列出记录库中的每个站号及其最后一次读取，以及该读取与
PROFILE 不同的参数。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Send the records that wait in this computer&apos;s register to the team&apos;s.</source>
        <translation>将本机记录库中等待的记录发送到团队记录库。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print the profile FILE as the commissioning sheet to leave at the site:
a PDF of its settings as the window names them, and lines to sign.</source>
        <translation>把配置文件 FILE 打印成留在现场的调试记录单：
一份 PDF，参数按窗口中的名称列出，并留有签名栏。</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/cli/verify_command.cpp" line="-3"/>
        <source>%n setting(s) differ(s)</source>
        <translation>
            <numerusform>%n 项参数不同</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/cli/command_help.cpp" line="+52"/>
        <source>Send nothing: read each unit and print what would change,
each setting&apos;s value on the unit → the profile&apos;s. Status 0
when no unit would change, 1 when one would.</source>
        <translation>不发送任何参数：读取每台设备，列出将会改变的参数，
设备中的值 → 配置文件中的值。没有设备会改变时
状态为 0，有设备会改变时为 1。</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Print only the closing line of each unit (and, on a
terminal, the line each running unit shows).</source>
        <translation>只输出每台设备的结束行（在终端上还有每台
运行中设备的实时行）。</translation>
    </message>
    <message>
        <location filename="../src/cli/command_line.cpp" line="+65"/>
        <source>--plan sends nothing and only reads: give no --no-check with it</source>
        <translation>--plan 不发送任何参数，只读取：不要同时给出 --no-check</translation>
    </message>
    <message>
        <location filename="../src/cli/unit.h" line="-31"/>
        <source>stopped after %1 of %2 commands: the unit may hold a mix of old and new settings; run apply again to finish it</source>
        <translation>发送 %2 条命令中的 %1 条后已停止：设备中可能新旧参数混杂；再次运行 apply 即可完成该设备</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>stopped while checking, all %1 commands sent: run verify to see what the unit holds</source>
        <translation>核对时已停止，%1 条命令已全部发送：运行 verify 查看设备中的参数</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>nothing would change</source>
        <translation>不会有参数改变</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 setting would change</source>
        <translation>1 个参数将会改变</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 settings would change</source>
        <translation>%1 个参数将会改变</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>done earlier</source>
        <translation>此前已完成</translation>
    </message>
    <message>
        <location filename="../src/cli/apply_plan.cpp" line="-26"/>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>clock: set to %1</source>
        <translation>时钟：将设为 %1</translation>
    </message>
    <message>
        <location filename="../src/cli/batch_report.cpp" line="-126"/>
        <source>plan, nothing sent</source>
        <translation>预览，未发送</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>stopped part way</source>
        <translation>中途停止</translation>
    </message>
</context>
<context>
    <name>quorvex::form::FieldNames</name>
    <message>
        <location filename="../src/form/field_names.cpp" line="+19"/>
        <source>relay %1 delay</source>
        <translation>继电器 %1 延时</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>station number</source>
        <translation>站号</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>clock</source>
        <translation>时钟</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>new password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>number of control centre #1</source>
        <translation>监控中心 #1 号码</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>number of control centre #2</source>
        <translation>监控中心 #2 号码</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>phone number 1</source>
        <translation>报警电话 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>phone number 2</source>
        <translation>报警电话 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>phone number 3</source>
        <translation>报警电话 3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>phone number 4</source>
        <translation>报警电话 4</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>POW threshold</source>
        <translation>POW 门限</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AD CH1 range</source>
        <translation>AD CH1 量程</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AD CH1 start</source>
        <translation>AD CH1 零点</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AD CH1 high threshold</source>
        <translation>AD CH1 报警上限</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AD CH1 low threshold</source>
        <translation>AD CH1 报警下限</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AD CH2 range</source>
        <translation>AD CH2 量程</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AD CH2 start</source>
        <translation>AD CH2 零点</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AD CH2 high threshold</source>
        <translation>AD CH2 报警上限</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AD CH2 low threshold</source>
        <translation>AD CH2 报警下限</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SENDTEXT text</source>
        <translation>SENDTEXT 文本</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SMS text</source>
        <translation>短信内容</translation>
    </message>
</context>
<context>
    <name>quorvex::form::FormTable</name>
    <message>
        <location filename="../src/form/form_table.cpp" line="+110"/>
        <source>NO UP</source>
        <extracomment>The upload periods of the control-centre report, a list item each: &quot;NO UP&quot; sends no report, &quot;5min&quot; one every five minutes ... &quot;1month&quot; one a month. Short: the list is narrow.</extracomment>
        <translation>不上传</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>5min</source>
        <translation>5分钟</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>15min</source>
        <translation>15分钟</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>30min</source>
        <translation>30分钟</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1hour</source>
        <translation>1小时</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>2hour</source>
        <translation>2小时</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>3hour</source>
        <translation>3小时</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>6hour</source>
        <translation>6小时</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>12hour</source>
        <translation>12小时</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1day</source>
        <translation>1天</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>2day</source>
        <translation>2天</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>7day</source>
        <translation>7天</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>15day</source>
        <translation>15天</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1month</source>
        <translation>1个月</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Close</source>
        <extracomment>A relay&apos;s contact state, a list item: closed (the relay switched on).</extracomment>
        <translation>闭合</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open</source>
        <extracomment>A relay&apos;s contact state, a list item: open (the relay switched off); not &quot;open a file&quot;.</extracomment>
        <translation>断开</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Quorvex Setup</source>
        <translation>Quorvex 设置程序</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Opens the port named in COM: and makes the unit&apos;s buttons usable;
pressed again, closes the port and clears the replies</source>
        <translation>打开 COM: 中的串口，设备的按钮即可使用；
再按一次则关闭串口并清空应答</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>TEST CONT</source>
        <extracomment>A button: sends TESCONT, the unit&apos;s test of its control centres; the unit&apos;s own abbreviation.</extracomment>
        <translation>控制器测试</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sends TESCONT to the unit</source>
        <translation>向设备发送 TESCONT</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>System Configuration</source>
        <translation>系统配置</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Station NO.:</source>
        <translation>站号：</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+10"/>
        <location line="+4"/>
        <location line="+18"/>
        <location line="+16"/>
        <location line="+25"/>
        <location line="+5"/>
        <location line="+49"/>
        <location line="+168"/>
        <location line="+18"/>
        <source>SET</source>
        <extracomment>A small button beside a field: sends the field&apos;s value to the unit, a verb (&quot;write it to the unit&quot;). Every SET button of the window shares this text.</extracomment>
        <translation>设置</translation>
    </message>
    <message>
        <location line="-311"/>
        <source>Sends SN:&lt;station&gt; to the unit</source>
        <translation>向设备发送 SN:&lt;站号&gt;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data/Time:</source>
        <extracomment>The caption of the unit&apos;s clock field (date and time); &quot;Data&quot; is the unit&apos;s own spelling.</extracomment>
        <translation>日期时间：</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The unit&apos;s clock as YYMMDDhhmm: 0611021720 is 2006-11-02 17:20.
SET becomes usable at ten digits</source>
        <translation>设备时钟，格式 YYMMDDhhmm：0611021720 即 2006-11-02 17:20。
满十位数字后“设置”可用</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sends TIME:&lt;YYMMDDhhmm&gt; to the unit; usable once the clock has ten digits</source>
        <translation>向设备发送 TIME:&lt;YYMMDDhhmm&gt;；时钟满十位数字后可用</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New Password:</source>
        <translation>新密码：</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sends NEWPWD:&lt;password&gt; to the unit; the access password stays as it is</source>
        <translation>向设备发送 NEWPWD:&lt;密码&gt;；访问密码保持不变</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read  parameter</source>
        <translation>读取参数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reads the unit&apos;s parameters and alarm texts back into the window:
sends PARAMETER1, then each further request in turn</source>
        <translation>把设备的参数和报警短信内容读回窗口：
先发送 PARAMETER1，再依次发送其余请求</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Control Centre #1:</source>
        <translation>监控中心1：</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Telephone number of control centre 1, to which the unit reports by SMS
at the upload period beside it</source>
        <translation>监控中心1的电话号码，设备按旁边的上传周期
以短信向它报告</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+15"/>
        <source>Upload Period:</source>
        <translation>上传周期：</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Sends CTR1:&lt;number&gt;,&lt;upload period code&gt; to the unit</source>
        <translation>向设备发送 CTR1:&lt;号码&gt;,&lt;上传周期代码&gt;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Control Centre #2:</source>
        <translation>监控中心2：</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Telephone number of control centre 2, to which the unit reports by SMS
at the upload period beside it</source>
        <translation>监控中心2的电话号码，设备按旁边的上传周期
以短信向它报告</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Sends CTR2:&lt;number&gt;,&lt;upload period code&gt; to the unit</source>
        <translation>向设备发送 CTR2:&lt;号码&gt;,&lt;上传周期代码&gt;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Alarm number %1, which the alarm rows dial or text.
NUL: no number, the unit leaves alarm number %1 unused</source>
        <translation>报警电话%1，报警通道行向它拨号或发短信。
NUL：无号码，设备不使用报警电话%1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>2:</source>
        <extracomment>The caption of the second alarm phone number, beside the first (&quot;Phone No.1:&quot;); the third and fourth read &quot;3:&quot; and &quot;4:&quot;.</extracomment>
        <translation>2:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3:</source>
        <translation>3:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>4:</source>
        <translation>4:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sends ALMNU1:&lt;number 1&gt;,2:&lt;number 2&gt;,3:&lt;number 3&gt;,4:&lt;number 4&gt; to the unit</source>
        <translation>向设备发送 ALMNU1:&lt;号码1&gt;,2:&lt;号码2&gt;,3:&lt;号码3&gt;,4:&lt;号码4&gt;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>POW Threshold:</source>
        <translation>电源门限：</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sends POWVL:&lt;threshold&gt; to the unit</source>
        <translation>向设备发送 POWVL:&lt;门限&gt;</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>AD CH%1 Range:</source>
        <translation>模拟量%1量程：</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Start:</source>
        <extracomment>The caption of an analog channel&apos;s start value: what the lowest input reads as.</extracomment>
        <translation>零点：</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Threshold Hi:</source>
        <translation>报警上限：</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Threshold Low:</source>
        <translation>报警下限：</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alarm Enable:</source>
        <translation>报警使能：</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sends ADVALE%1:&lt;range&gt;,&lt;start&gt;,&lt;alarm enable&gt;,&lt;high&gt;,&lt;low&gt; to the unit</source>
        <translation>向设备发送 ADVALE%1:&lt;量程&gt;,&lt;零点&gt;,&lt;报警使能&gt;,&lt;报警上限&gt;,&lt;报警下限&gt;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>SENDSMS:</source>
        <translation>发短信：</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>SENDTEXT:</source>
        <translation>发送内容：</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SENDSMS</source>
        <translation>发送短信</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Has the unit text an alarm number: sends SENDMS1:&lt;content code&gt;
for ALM1PH to SENDMS4: for ALM4PH; EXESMS adds ,&lt;SENDTEXT&gt;# to code 9</source>
        <translation>让设备向报警电话发短信：ALM1PH 发送 SENDMS1:&lt;内容代码&gt;，
至 ALM4PH 发送 SENDMS4:；EXESMS 在代码 9 后加 ,&lt;短信内容&gt;#</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Alarm Channel Configuration</source>
        <translation>报警通道配置</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>[Triggered by]</source>
        <translation>[触发方式]</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>What triggers each of Alarm 1 to 8: NA, NP, NC or SC, sent to the unit as 0 to 3</source>
        <translation>报警1至8各自的触发方式：NA、NP、NC 或 SC，以 0 至 3 发给设备</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>[SMS&gt;control Centrel]</source>
        <translation>[短信&gt;监控中心]</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Whether the alarm sends an SMS to control centre 1 (left) and 2 (right):
0 no, 1 yes</source>
        <translation>报警时是否向监控中心1（左）和2（右）发短信：
0 否，1 是</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>[SMS/Alarm Dial&gt;Phone]</source>
        <translation>[短信/拨号&gt;报警电话]</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Whether the alarm dials or texts alarm numbers 1 to 4, left to right:
0 no; 1 to 3 how, as the unit numbers it (sent as that digit)</source>
        <translation>报警时是否向报警电话1至4（从左到右）拨号或发短信：
0 否；1 至 3 为设备规定的方式（按该数字发送）</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>[Alarm Triggered Relay Output]</source>
        <translation>[报警触发继电器输出]</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Whether the alarm switches relays 1 to 3, left to right: 0 no, 1 the relay switches</source>
        <translation>报警时是否切换继电器1至3（从左到右）：0 否，1 切换继电器</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Alarm 1:</source>
        <translation>报警1：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm 2:</source>
        <translation>报警2：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm 3:</source>
        <translation>报警3：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm 4:</source>
        <translation>报警4：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm 5:</source>
        <translation>报警5：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm 6:</source>
        <translation>报警6：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm 7:</source>
        <translation>报警7：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm 8:</source>
        <translation>报警8：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Operating Voltage Alert:</source>
        <translation>电源欠压报警：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AD1 Analog Channel Alarm:</source>
        <translation>AD1 模拟量通道报警：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AD2 Analog Channel Alarm:</source>
        <translation>AD2 模拟量通道报警：</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Alarm %1</source>
        <translation>报警%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The operating voltage alert</source>
        <translation>电源欠压报警</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The AD%1 analog channel alarm</source>
        <translation>AD%1 模拟量通道报警</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>What triggers %1: NA, NP, NC or SC, sent to the unit as 0 to 3; starts at NP</source>
        <translation>%1的触发方式：NA、NP、NC 或 SC，以 0 至 3 发给设备；初始为 NP</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 sends an SMS to control centre 1: 0 no, 1 yes</source>
        <translation>%1是否向监控中心1发短信：0 否，1 是</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 sends an SMS to control centre 2: 0 no, 1 yes</source>
        <translation>%1是否向监控中心2发短信：0 否，1 是</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 dials or texts alarm number %2: 0 no; 1 to 3 how, as the unit numbers it (sent as that digit)</source>
        <translation>%1是否向报警电话%2拨号或发短信：0 否；1 至 3 为设备规定的方式（按该数字发送）</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 switches relay %2: 0 no, 1 the relay switches</source>
        <translation>%1是否切换继电器%2：0 否，1 切换继电器</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Sends %1&lt;control centres&gt;,&lt;alarm numbers&gt;,&lt;relays&gt; to the unit,
the digits of this row&apos;s lists from left to right</source>
        <translation>向设备发送 %1&lt;监控中心&gt;,&lt;报警电话&gt;,&lt;继电器&gt;，
即本行各列表从左到右的数字</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Relay Output Test</source>
        <translation>继电器输出测试</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Relay %1:</source>
        <translation>继电器%1：</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Relay %1 Test</source>
        <translation>%1路测试</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Switches relay %1 to the state on its left:
sends COUT%1:1 for Close, COUT%1:0 for Open</source>
        <translation>把继电器%1切换到左边所选的状态：
闭合发送 COUT%1:1，断开发送 COUT%1:0</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>out%1daly:</source>
        <extracomment>The caption of relay %1&apos;s delay field (how long it stays switched); &quot;daly&quot; is the unit&apos;s own spelling of delay.</extracomment>
        <translation>继电器%1延时：</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Sends OUT%1DLAY:&lt;delay&gt; to the unit</source>
        <translation>向设备发送 OUT%1DLAY:&lt;延时&gt;</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>SMS Alarm Message Setup</source>
        <translation>报警短信设置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SMS Text:</source>
        <translation>短信内容：</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm Channel:</source>
        <translation>报警通道：</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sends the SMS text below to the unit: ALM1TEXT: to ALM8TEXT: for IN1 to IN8,
ACH0TEXT: to ACH2TEXT: for POWBL, ADCH1 and ADCH2, then the text</source>
        <translation>把下面的短信内容发给设备：IN1 至 IN8 用 ALM1TEXT: 至 ALM8TEXT:，
POWBL、ADCH1、ADCH2 用 ACH0TEXT: 至 ACH2TEXT:，后接内容</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>READ</source>
        <extracomment>A button: asks the unit for the SMS text it holds for the chosen alarm channel, a verb.</extracomment>
        <translation>读取</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Asks the unit for the channel&apos;s SMS text: READ1TEXT to READ8TEXT for IN1 to IN8,
RDACH0TEXT to RDACH2TEXT for POWBL, ADCH1 and ADCH2</source>
        <translation>向设备读取该通道的短信内容：IN1 至 IN8 用 READ1TEXT 至 READ8TEXT，
POWBL、ADCH1、ADCH2 用 RDACH0TEXT 至 RDACH2TEXT</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clear Message</source>
        <translation>清除短信</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Empties the SMS text below; sends nothing</source>
        <translation>清空下面的短信内容；不发送任何命令</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Reply Confirmation Message</source>
        <translation>应答窗口</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Parameters 1</source>
        <translation>参数1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Asks the unit for its parameters: sends PARAMETER1</source>
        <translation>向设备查询参数：发送 PARAMETER1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Parameters 2</source>
        <translation>参数2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Asks the unit for its parameters: sends PARAMETER2</source>
        <translation>向设备查询参数：发送 PARAMETER2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Parameters 3</source>
        <translation>参数3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Asks the unit for its parameters: sends PARAMETER3</source>
        <translation>向设备查询参数：发送 PARAMETER3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Health check</source>
        <translation>状态检查</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Asks the unit for its status: sends STATUS</source>
        <translation>向设备查询状态：发送 STATUS</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Check Type</source>
        <extracomment>A button: asks the unit for its model and firmware (CHECKVR), a verb: &quot;check the type&quot;.</extracomment>
        <translation>查询型号</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Asks the unit for its type: sends CHECKVR</source>
        <translation>向设备查询型号：发送 CHECKVR</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RESET</source>
        <extracomment>A button: resets the unit (sends PARAMETER&amp;), a verb.</extracomment>
        <translation>复位</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Resets the unit: sends PARAMETER&amp;</source>
        <translation>复位设备：发送 PARAMETER&amp;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Receiving Buffer Clear</source>
        <translation>清除应答窗口</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clears the replies shown above; sends nothing</source>
        <translation>清空上面显示的应答；不发送任何命令</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Tools</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The access password, the session log and site profiles</source>
        <translation>访问密码、会话日志和站点配置文件</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Stop</source>
        <extracomment>A button: stops a running Send all, a verb.</extracomment>
        <translation>停止</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sends nothing more of Send all</source>
        <translation>全部发送不再发送后面的命令</translation>
    </message>
    <message>
        <location line="-129"/>
        <source>KG1SET</source>
        <extracomment>The SET button of an alarm row, as the unit&apos;s documentation names it (KG1SET to KG8SET, AD0SET to AD2SET): in Chinese the same as every other SET button.</extracomment>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>KG2SET</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>KG3SET</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>KG4SET</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>KG5SET</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>KG6SET</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>KG7SET</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>KG8SET</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>AD0SET</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AD1SET</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>AD2SET</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="-185"/>
        <source>Phone No.%1:</source>
        <translation>报警电话%1：</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>AD CH%1</source>
        <translation>模拟量%1</translation>
    </message>
</context>
<context>
    <name>quorvex::form::InputRules</name>
    <message>
        <location filename="../src/form/input_rules.cpp" line="+84"/>
        <source>The clock is empty; the unit would set its clock to 00/00/00 00:00, so nothing was sent</source>
        <translation>时钟为空；设备会把时钟设为 00/00/00 00:00，因此未发送任何内容</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>characters other than digits</source>
        <translation>非数字字符</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n digit(s)</source>
        <translation>
            <numerusform>%n 位数字</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The clock holds %1, not the ten of YYMMDDhhmm; the unit would set a wrong time, so nothing was sent</source>
        <translation>时钟中有%1，而不是 YYMMDDhhmm 的十位数字；设备会设成错误的时间，因此未发送任何内容</translation>
    </message>
</context>
<context>
    <name>quorvex::profile::Compare</name>
    <message>
        <location filename="../src/profile/compare.cpp" line="+86"/>
        <source>No setting differs</source>
        <translation>与配置文件无差异</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n setting(s) differ(s)</source>
        <translation>
            <numerusform>%n 项参数不同</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>; %n was/were not read from the unit</source>
        <translation>
            <numerusform>；%n 项未从设备读到</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1%2.</source>
        <extracomment>%1 says how many settings differ, %2 how many were not read (&quot;; 2 were not read ...&quot;).</extracomment>
        <translation>%1%2。</translation>
    </message>
</context>
<context>
    <name>quorvex::profile::Profile</name>
    <message>
        <location filename="../src/profile/profile.cpp" line="+31"/>
        <source>digits, at most %1</source>
        <translation>数字，最多 %1 位</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>digits and &quot;.&quot;, at most %1</source>
        <translation>数字和 &quot;.&quot;，最多 %1 位</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>digits and the letters N, U, L, at most %1</source>
        <translation>数字和字母 N、U、L，最多 %1 位</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>at most %1 bytes, a Chinese character counting two</source>
        <translation>最多 %1 字节，一个汉字算两个字节</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>%1 is blank, and the unit would take it as zeros</source>
        <translation>%1 为空，设备会把它当作 0</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 and %2 are blank, and the unit would take them as zeros</source>
        <translation>%1 和 %2 为空，设备会把它们当作 0</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>which is no value of this setting.</source>
        <translation>不是该参数的有效值。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>which is none of %1.</source>
        <translation>不是 %1 中的任何一项。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>which holds &quot;%&quot;; on the unit&apos;s line &quot;%&quot; ends a command, and the rest would reach the unit as a command of its own.</source>
        <translation>其中含有 &quot;%&quot;；在设备线路上 &quot;%&quot; 会结束一条命令，其余部分会作为另一条命令到达设备。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>which holds the control character %1; an SMS text holds none.</source>
        <translation>其中含有控制字符 %1；短信内容中不能有控制字符。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>which holds &quot;%1&quot;, a character the unit&apos;s code page cannot carry.</source>
        <translation>其中含有 “%1”，设备的编码无法表示该字符。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>which the window does not take: %1.</source>
        <translation>该值无效：%1。</translation>
    </message>
</context>
<context>
    <name>quorvex::profile::ProfileFile</name>
    <message>
        <location filename="../src/profile/profile_file.cpp" line="+116"/>
        <source>%1, line %2: %3</source>
        <translation>%1，第 %2 行：%3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+9"/>
        <source>the quoted value of &quot;%1&quot; has no closing &quot;.</source>
        <translation>“%1” 的引号值缺少结尾的 &quot;。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the quoted value of &quot;%1&quot; has &quot;\u&quot; without four hexadecimal digits after it.</source>
        <translation>“%1” 的引号值中 &quot;\u&quot; 后面没有四位十六进制数字。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>the quoted value of &quot;%1&quot; has the unknown escape &quot;\%2&quot;; a quoted value knows \&quot; \\ \n \r \t \uXXXX.</source>
        <translation>“%1” 的引号值含有未知的转义 &quot;\%2&quot;；引号值只认 \&quot; \\ \n \r \t \uXXXX。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&quot;%1&quot; has more after its quoted value.</source>
        <translation>“%1” 的引号值后面还有多余内容。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&quot;%1&quot; is missing; a profile holds every setting the SET buttons send.</source>
        <translation>缺少 “%1”；配置文件须包含各“设置”按钮发送的每项参数。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&quot;%1&quot; and %2 other settings are missing; a profile holds every setting the SET buttons send.</source>
        <translation>缺少 “%1” 及其他 %2 项参数；配置文件须包含各“设置”按钮发送的每项参数。</translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+153"/>
        <source>&quot;%1&quot; is %2, %3</source>
        <translation>“%1” 的值为 %2，%3</translation>
    </message>
    <message>
        <location line="-145"/>
        <source>which is none of %1.</source>
        <translation>不是 %1 中的任何一项。</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>the line is not UTF-8 text.</source>
        <translation>该行不是 UTF-8 文本。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 is not the line &quot;%2&quot; a profile starts with; this file is no Quorvex profile.</source>
        <translation>%1 不是配置文件开头的 “%2” 行；此文件不是 Quorvex 配置文件。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>profile version %1 is newer than this program reads (version %2); open it with a newer Quorvex Setup.</source>
        <translation>配置文件版本 %1 比本程序能读取的版本（版本 %2）新；请用较新的 Quorvex Setup 打开。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 names no profile version this program reads (version %2).</source>
        <translation>%1 不是本程序能读取的配置文件版本（版本 %2）。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 is no setting; a setting reads key = value.</source>
        <translation>%1 不是参数行；参数行的格式为 key = value。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is no setting of a profile.</source>
        <translation>%1 不是配置文件中的参数。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&quot;%1&quot; is set a second time; line %2 set it first.</source>
        <translation>“%1” 被第二次设置；第 %2 行已设置过。</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>the file is empty; a profile starts with the line &quot;%1&quot;.</source>
        <translation>文件为空；配置文件以 “%1” 行开头。</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The profile was not saved to %1: %2</source>
        <translation>配置文件未保存到 %1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The profile cannot be saved to %1: %2</source>
        <translation>无法将配置文件保存到 %1: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>it is %1, not a regular file</source>
        <translation>它是%1，不是普通文件</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>the profile cannot be opened: %1.</source>
        <translation>无法打开配置文件：%1。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the profile cannot be read: %1.</source>
        <translation>无法读取配置文件：%1。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the file is larger than %1 bytes, far more than a profile holds; it is no Quorvex profile.</source>
        <translation>文件大于 %1 字节，远超配置文件的大小；它不是 Quorvex 配置文件。</translation>
    </message>
</context>
<context>
    <name>quorvex::profile::SendAll</name>
    <message>
        <location filename="../src/profile/send_all_sequencer.cpp" line="+40"/>
        <source>Stopped at %1, command %2 of %3: the line echoes what is sent.</source>
        <translation>停在 %1（第 %2 条，共 %3 条）：线路回显了发送的内容。</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Stopped at %1, command %2 of %3: the unit refused it (&apos;%4&apos;).</source>
        <translation>停在 %1（第 %2 条，共 %3 条）：设备拒绝了该命令（“%4”）。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>; no reply to %1</source>
        <translation>；%1 无应答</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stopped after %1 of %2%3.</source>
        <translation>已停止：共 %2，已发送 %1 条%3。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nothing to send.</source>
        <translation>没有要发送的内容。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>; answers not read whole: %1</source>
        <translation>；应答未完整读到：%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 sent and answered.</source>
        <translation>%1已发送，均有应答。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 sent%2%3.</source>
        <translation>%1已发送%2%3。</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>Sending %1 of %2: %3</source>
        <translation>正在发送第 %1 条，共 %2 条：%3</translation>
    </message>
    <message>
        <location line="-126"/>
        <source>Stopped at %1, command %2 of %3: the unit answered in other words (&apos;%4&apos;).</source>
        <translation>停在 %1（第 %2 条，共 %3 条）：设备的应答是其他内容（“%4”）。</translation>
    </message>
    <message numerus="yes">
        <location line="-28"/>
        <source>%n command(s)</source>
        <translation>
            <numerusform>%n 条命令</numerusform>
        </translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Stopped at %1, command %2 of %3: its answer did not end (&apos;%4&apos;).</source>
        <translation>停在 %1（第 %2 条，共 %3 条）：其应答没有结束（“%4”）。</translation>
    </message>
</context>
<context>
    <name>quorvex::profile::SettingLabels</name>
    <message>
        <location filename="../src/profile/setting_labels.cpp" line="+70"/>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+2"/>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>%1 and %2 more</source>
        <translation>%1 及另外 %2 项</translation>
    </message>
</context>
<context>
    <name>quorvex::profile::UnitRead</name>
    <message>
        <location filename="../src/profile/unit_read_sequencer.cpp" line="+27"/>
        <source>does not start with %1</source>
        <extracomment>What a reply lacks: %1 is the head it should start with (&quot;SN:&quot;).</extracomment>
        <translation>开头不是 %1</translation>
    </message>
</context>
<context>
    <name>quorvex::protocol::OutsideFile</name>
    <message>
        <location filename="../src/protocol/outside_file.cpp" line="+24"/>
        <source>a folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a named pipe (FIFO)</source>
        <translation>命名管道 (FIFO)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a character device</source>
        <translation>字符设备</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a block device</source>
        <translation>块设备</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a symbolic link</source>
        <translation>符号链接</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a regular file</source>
        <translation>普通文件</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no ordinary kind of file</source>
        <translation>非常规类型的文件</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+14"/>
        <source>it is %1, not a regular file</source>
        <translation>它是%1，不是普通文件</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+21"/>
        <source>it is larger than %1 bytes</source>
        <translation>它大于 %1 字节</translation>
    </message>
</context>
<context>
    <name>quorvex::protocol::PasswordFile</name>
    <message>
        <location filename="../src/protocol/password_file.cpp" line="+28"/>
        <source>it is larger than %1 bytes; a password file holds one short line</source>
        <translation>它大于 %1 字节；密码文件只有一行短文本</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the first line is empty</source>
        <translation>第一行为空</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>it ends the frame</source>
        <translation>它会结束命令帧</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it ends the password, and the rest would reach the unit as its command</source>
        <translation>它会结束密码，其后的内容会作为命令送到设备</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>it ends a number or a text in a frame</source>
        <translation>它会结束命令帧中的号码或文字</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a control character steers the line</source>
        <translation>控制字符会操控线路</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the unit&apos;s code page (GBK) has no such character</source>
        <translation>设备的编码（GBK）中没有这个字符</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the character &apos;%1&apos; at position %2 cannot stand in an access password: %3</source>
        <translation>第 %2 个字符“%1”不能用在访问密码中：%3</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>it is neither UTF-8 nor GBK text</source>
        <translation>它既不是 UTF-8 文本，也不是 GBK 文本</translation>
    </message>
</context>
<context>
    <name>quorvex::register_::Register</name>
    <message>
        <location filename="../src/register/local_register.cpp" line="+50"/>
        <source>it</source>
        <translation>它</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is %2, not a regular file</source>
        <translation>%1 是%2，不是普通文件</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 belongs to another user (uid %2)</source>
        <translation>%1 属于另一个用户（uid %2）</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>it is no SQLite database, so no register of this program</source>
        <translation>它不是 SQLite 数据库，因此不是本程序的记录库</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>its folder %1 cannot be made</source>
        <translation>无法创建其文件夹 %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>it cannot be made (%1)</source>
        <translation>无法创建它（%1）</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>it is corrupt (%1)</source>
        <translation>它已损坏（%1）</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>it cannot be written (%1)</source>
        <translation>无法写入它（%1）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>another program held it too long (%1)</source>
        <translation>另一个程序占用它太久（%1）</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Qt&apos;s SQLite driver is missing (Debian: libqt6sql6-sqlite)</source>
        <translation>缺少 Qt 的 SQLite 驱动（Debian：libqt6sql6-sqlite）</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+12"/>
        <source>it is the database of another program</source>
        <translation>它是另一个程序的数据库</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>it does not take a write-ahead log</source>
        <translation>它不接受预写日志</translation>
    </message>
    <message>
        <location line="+29"/>
        <location line="+49"/>
        <location line="+29"/>
        <location line="+9"/>
        <location filename="../src/register/team_register.cpp" line="+197"/>
        <source>it is not open</source>
        <translation>它未打开</translation>
    </message>
    <message>
        <location filename="../src/register/reach.cpp" line="+48"/>
        <source>no answer within %1 s</source>
        <translation>%1 秒内无应答</translation>
    </message>
    <message>
        <location filename="../src/register/recorder.cpp" line="+50"/>
        <location line="+48"/>
        <source>The register %1 is not used: %2. The runs go on unrecorded.</source>
        <translation>未使用记录库 %1：%2。运行继续进行，但不做记录。</translation>
    </message>
    <message>
        <location line="-30"/>
        <source>The team register is not used: %1.</source>
        <translation>未使用团队记录库：%1。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The team register %1 is not used: %2. The records wait in this computer&apos;s register for the next run or &quot;quorvex sync&quot;.</source>
        <translation>未使用团队记录库 %1：%2。记录在本机记录库中等待下一次运行或“quorvex sync”。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The team register %1 is not used: %2.</source>
        <translation>未使用团队记录库 %1：%2。</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The team register %1 refused the record: %2.</source>
        <translation>团队记录库 %1 拒绝了这条记录：%2。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The team register %1 refused the records: %2. They wait in this computer&apos;s register for the next run or &quot;quorvex sync&quot;.</source>
        <translation>团队记录库 %1 拒绝了这些记录：%2。它们在本机记录库中等待下一次运行或“quorvex sync”。</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The register %1 did not take the run: %2.</source>
        <translation>记录库 %1 未记录本次运行：%2。</translation>
    </message>
    <message>
        <location filename="../src/register/schema.cpp" line="+125"/>
        <source>a newer program keeps it (version %1 of the register; this program writes version %2)</source>
        <translation>它由更新的程序维护（记录库版本 %1；本程序写入版本 %2）</translation>
    </message>
    <message>
        <location filename="../src/register/team_register.cpp" line="-120"/>
        <source>a team register is named postgresql://USER@HOST:PORT/DB</source>
        <translation>团队记录库的写法是 postgresql://USER@HOST:PORT/DB</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the team register&apos;s URL names no host</source>
        <translation>团队记录库的 URL 没有指定主机</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the team register&apos;s port is no port</source>
        <translation>团队记录库的端口不是有效端口</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the team register&apos;s URL names no database (…/DB)</source>
        <translation>团队记录库的 URL 没有指定数据库（…/DB）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the team register&apos;s URL has a part after &quot;#&quot;</source>
        <translation>团队记录库的 URL 在“#”之后还有内容</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the team register&apos;s URL has the option &quot;%1&quot;, which is not taken</source>
        <translation>团队记录库的 URL 含有不接受的选项“%1”</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Qt&apos;s PostgreSQL driver is missing (Debian: libqt6sql6-psql)</source>
        <translation>缺少 Qt 的 PostgreSQL 驱动（Debian：libqt6sql6-psql）</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it cannot be reached (%1)</source>
        <translation>无法连接到它（%1）</translation>
    </message>
</context>
<context>
    <name>quorvex::replies::Decoders</name>
    <message>
        <location filename="../src/replies/decoders.cpp" line="+27"/>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>“%1” 不是有效的整数值</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no %1 block</source>
        <extracomment>A reply to PARAMETER1..3 lacks the block that starts with this marker (&quot;C4&quot;).</extracomment>
        <translation>缺少 %1 段</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>cut short in the %1 block</source>
        <extracomment>A reply to PARAMETER1..3 ends inside the block that starts with this marker (&quot;OTY&quot;).</extracomment>
        <translation>在 %1 段中被截断</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&apos;%1&apos; in the %2 block is not a number</source>
        <translation>%2 段中的 “%1” 不是数字</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no parameter reply</source>
        <translation>不是参数应答</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>does not start with %1</source>
        <extracomment>%1 is the head a reply to PARAMETER1..3 starts with (&quot;SN:&quot;).</extracomment>
        <translation>开头不是 %1</translation>
    </message>
</context>
<context>
    <name>quorvex::replies::ReadBack</name>
    <message>
        <location filename="../src/replies/read_back.cpp" line="+43"/>
        <source>The unit answered %1 with &apos;%2&apos;; check the access password</source>
        <translation>设备对 %1 的应答为 “%2”；请检查访问密码</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The unit answered %1 with &apos;%2&apos;, which is no parameter reply</source>
        <translation>设备对 %1 的应答为 “%2”，不是参数应答</translation>
    </message>
</context>
<context>
    <name>quorvex::serial::OpenDiagnosis</name>
    <message>
        <location filename="../src/serial/open_diagnosis.cpp" line="-137"/>
        <source>a program</source>
        <translation>某个程序</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (process %2)</source>
        <translation>%1（进程 %2）</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The lock file %1 is %2, not a lock file that a program makes; the port is not opened while it is there.</source>
        <translation>锁文件 %1 是%2，不是程序生成的锁文件；只要它还在，就不会打开该串口。</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+29"/>
        <source>Remove it with: %1</source>
        <translation>用以下命令删除它：%1</translation>
    </message>
    <message>
        <location line="-28"/>
        <location line="+29"/>
        <source>Then connect again.</source>
        <translation>然后重新连接。</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>The port is locked by the lock file %1, which %2.</source>
        <translation>串口被锁文件 %1 锁定，%2。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>does not say which program made it</source>
        <translation>该文件未说明是哪个程序生成的</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>you may not read</source>
        <translation>你无权读取该文件</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>If no program uses the port, remove the lock file with: %1</source>
        <translation>如果没有程序在使用该串口，用以下命令删除锁文件：%1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The port is locked by %1 on the computer %2; the lock file is %3.</source>
        <translation>串口被计算机 %2 上的 %1 锁定；锁文件为 %3。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>If that program no longer runs there, remove the lock file with: %1</source>
        <translation>如果该程序已不在那台计算机上运行，用以下命令删除锁文件：%1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The lock file %1 was left by %2, which no longer runs.</source>
        <translation>锁文件 %1 由 %2 留下，该程序已不再运行。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The port is in use by %1, this program itself; the lock file is %2.</source>
        <translation>串口正被 %1（即本程序自身）使用；锁文件为 %2。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Close that connection first, then connect again.</source>
        <translation>请先断开那个连接，然后重新连接。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The port is in use by %1; the lock file is %2.</source>
        <translation>串口正被 %1 使用；锁文件为 %2。</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+80"/>
        <source>Close that program, then connect again.</source>
        <translation>关闭该程序，然后重新连接。</translation>
    </message>
    <message>
        <location line="-49"/>
        <location line="+59"/>
        <location line="+141"/>
        <source>The system reported: %1.</source>
        <translation>系统报告：%1。</translation>
    </message>
    <message>
        <location line="-195"/>
        <source>You (user %1) may not open %2: only its owner, %3, may read and write it.</source>
        <translation>你（用户 %1）无权打开 %2：只有其所有者 %3 可以读写它。</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+7"/>
        <source>Ask the computer&apos;s administrator to give you access to it.</source>
        <translation>请计算机管理员给你访问它的权限。</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>You (user %1) may not open %2, although you are in its group %3 (the system reported: %4).</source>
        <translation>你（用户 %1）虽然在其所属组 %3 中，仍无权打开 %2（系统报告：%4）。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>You (user %1) may not open %2 yet: it belongs to the group %3, which you joined after logging in.</source>
        <translation>你（用户 %1）暂时还不能打开 %2：它属于组 %3，而你是在登录之后才加入该组的。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Log out and back in; group membership takes effect at the next login.</source>
        <translation>请注销后重新登录；组成员身份在下次登录时生效。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>You (user %1) may not open %2: it belongs to the group %3, and you are not in it.</source>
        <translation>你（用户 %1）无权打开 %2：它属于组 %3，而你不在该组中。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Add yourself to the group with: sudo usermod -aG %1 %2</source>
        <translation>用以下命令把自己加入该组：sudo usermod -aG %1 %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This takes effect at your next login: log out and back in, then connect again.</source>
        <translation>下次登录时生效：注销后重新登录，然后重新连接。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>None of the folders for serial lock files is writable for you: %1.</source>
        <translation>串口锁文件的目录你都没有写权限：%1。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ask the computer&apos;s administrator to let you write to one of them.</source>
        <translation>请计算机管理员给你其中一个目录的写权限。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The port is in use by %1.</source>
        <translation>串口正被 %1 使用。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The port is in use by another program, which the system does not name.</source>
        <translation>串口正被另一个程序使用，系统未给出它的名称。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Close the programs that use serial ports, then connect again.</source>
        <translation>关闭使用串口的程序，然后重新连接。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>also %1</source>
        <translation>又名 %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>you may not open it</source>
        <translation>你无权打开</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The simulated unit is at %1.</source>
        <translation>模拟设备位于 %1。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Serial devices on this computer:</source>
        <translation>本计算机上的串口设备：</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose one of these, then connect again.</source>
        <translation>选择其中一个，然后重新连接。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No serial device was found on this computer.</source>
        <translation>本计算机上未找到串口设备。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plug in the unit&apos;s cable or USB adapter, or choose the simulated unit, then connect again.</source>
        <translation>插上设备的电缆或 USB 串口转换器，或选择模拟设备，然后重新连接。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No serial device was found on this computer: plug in the unit&apos;s cable or USB adapter, then connect again.</source>
        <translation>本计算机上未找到串口设备：插上设备的电缆或 USB 串口转换器，然后重新连接。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Device tried: %1</source>
        <translation>尝试的设备：%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (through the link %1)</source>
        <translation> (经由链接 %1)</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>The link %1 points to %2, which does not exist.</source>
        <translation>链接 %1 指向 %2，但它不存在。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>There is no device %1.</source>
        <translation>没有设备 %1。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is a folder, not a serial device.</source>
        <translation>%1 是文件夹，不是串口设备。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is an ordinary file, not a serial device.</source>
        <translation>%1 是普通文件，不是串口设备。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is not a serial device.</source>
        <translation>%1 不是串口设备。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is a device, but not a serial line: it takes no line settings.</source>
        <translation>%1 是设备，但不是串行线路：它不接受线路设置。</translation>
    </message>
</context>
<context>
    <name>quorvex::serial::PortDiscovery</name>
    <message>
        <location filename="../src/serial/port_discovery.cpp" line="+147"/>
        <source>simulated unit (quorvex-sim)</source>
        <translation>模拟设备 (quorvex-sim)</translation>
    </message>
</context>
<context>
    <name>quorvex::serial::QtSerialLink</name>
    <message>
        <location filename="../src/serial/qt_serial_link.cpp" line="+31"/>
        <source>Error opening serial port</source>
        <translation>打开串口出错</translation>
    </message>
    <message>
        <location line="+216"/>
        <source>The system did not start the thread that reads the port; it may be short of memory.</source>
        <translation>系统未能启动读取串口的线程；可能是内存不足。</translation>
    </message>
</context>
<context>
    <name>quorvex::session::HeldPresses</name>
    <message>
        <location filename="../src/session/held_presses.cpp" line="+37"/>
        <source>%1 follows when %2 ends</source>
        <translation>%2结束后执行%1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 and 1 press follow when %2 ends</source>
        <translation>%2结束后执行%1和 1 次按键</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 and %2 presses follow when %3 ends</source>
        <translation>%3结束后执行%1和 %2 次按键</translation>
    </message>
    <message numerus="yes">
        <location line="-5"/>
        <source>%n press(es) follow(s) when %1 ends</source>
        <translation>
            <numerusform>%1结束后执行 %n 次按键</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvex::session::LinkStatus</name>
    <message>
        <location filename="../src/session/link_status.cpp" line="+22"/>
        <source>nothing heard from the unit yet</source>
        <translation>尚未收到设备应答</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unit heard %1 s ago</source>
        <translation>%1 秒前收到设备应答</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unit heard %1 min ago</source>
        <translation>%1 分钟前收到设备应答</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unit heard %1 h ago</source>
        <translation>%1 小时前收到设备应答</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No reply from the unit on %1</source>
        <translation>%1 上的设备无应答</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+29"/>
        <source>No port open</source>
        <translation>未打开串口</translation>
    </message>
    <message>
        <location line="-49"/>
        <source>%1: open, %2</source>
        <translation>%1: 已打开，%2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: reopened, %2</source>
        <translation>%1: 已重新打开，%2</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>%1: could not be opened</source>
        <translation>%1: 无法打开</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>%1: lost, waiting for it to come back</source>
        <translation>%1: 已断开，等待它恢复</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: lost; press Connect twice to open it again</source>
        <translation>%1: 已断开；按两次“连接”重新打开</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+29"/>
        <source>%1: closed</source>
        <translation>%1: 已关闭</translation>
    </message>
    <message>
        <location line="+15"/>
        <source> · logging to %1</source>
        <translation> · 日志写入 %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> · the session log stopped: %1</source>
        <translation> · 会话日志已停止：%1</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>%1: no reply</source>
        <translation>%1: 无应答</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: open</source>
        <translation>%1: 已打开</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: reopened</source>
        <translation>%1: 已重新打开</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: lost</source>
        <translation>%1: 已断开</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>%1: could not be opened; press Connect twice to try again</source>
        <translation>%1: 无法打开；按两次“连接”重试</translation>
    </message>
</context>
<context>
    <name>quorvex::session::Problem</name>
    <message>
        <location filename="../src/session/problem.cpp" line="+50"/>
        <source>%1; nothing was sent</source>
        <translation>%1；未发送任何内容</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>The %1 holds the control character %2, which would steer the unit&apos;s line</source>
        <translation>%1中含有控制字符 %2，会干扰设备线路</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The %1 holds characters the unit&apos;s code page cannot hold (%2)</source>
        <translation>%1中含有设备编码无法表示的字符 (%2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The %1 holds &apos;%&apos;, which ends a frame on the unit&apos;s line</source>
        <translation>%1中含有 “%”，它在设备线路上会结束命令帧</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Serial port %1 is no longer available</source>
        <translation>串口 %1 已不可用</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The port %1 went away before the unit was done; check the cable and the adaptor</source>
        <translation>设备完成之前串口 %1 已断开；请检查电缆和转换器</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 (Access password...)</source>
        <translation>%1（访问密码...）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1; the fields keep their values</source>
        <translation>%1；各字段保持原值</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The unit refused %1 (&apos;%2&apos;)</source>
        <translation>设备拒绝了 %1（“%2”）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The unit refused %1 (&apos;%2&apos;); check the access password (Access password...)</source>
        <translation>设备拒绝了 %1（“%2”）；请检查访问密码（访问密码...）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The unit refused %1 (&apos;%2&apos;); check the access password (--password-file)</source>
        <translation>设备拒绝了 %1（“%2”）；请检查访问密码 (--password-file)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The unit did not answer %1; check that it is switched on and connected to this port</source>
        <translation>设备未应答 %1；请检查设备是否已通电并连接到此串口</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: %2; the unit&apos;s reply was not whole, so no setting was taken from it</source>
        <translation>%1: %2；设备的应答不完整，未从中读取任何参数</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The line echoes what is sent: a loopback plug or an echoing adaptor? Nothing more was sent</source>
        <translation>线路回显了发送的内容：是否接了回环插头或会回显的转换器？未再发送任何内容</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The frame is %1 bytes long; the serial line takes at most %2 bytes in one frame, so nothing was sent</source>
        <translation>命令帧长 %1 字节；串口线路一帧最多 %2 字节，因此未发送任何内容</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>.</source>
        <translation>。</translation>
    </message>
    <message>
        <location line="-79"/>
        <source>Serial port %1 is no longer available; %2 goes on, its requests are dropped until the port is back</source>
        <translation>串口 %1 已不可用；%2仍在进行，串口恢复前其请求都会丢失</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 stopped at %2: the port %3 was lost; press %1 again when it is back</source>
        <translation>%1停在 %2：串口 %3 已断开；串口恢复后请再按一次“%1”</translation>
    </message>
</context>
<context>
    <name>quorvex::session::Run</name>
    <message>
        <location filename="../src/session/run.cpp" line="+12"/>
        <source>Read parameter</source>
        <translation>读取参数</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send all</source>
        <translation>全部发送</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Compare with unit</source>
        <translation>与设备比对</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Reading %1 of %2: %3</source>
        <translation>正在读取第 %1 项，共 %2 项：%3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading, last try: %1</source>
        <translation>正在读取，最后一次尝试：%1</translation>
    </message>
    <message>
        <location filename="../src/session/unit_read_run.cpp" line="+72"/>
        <source>Read alarm texts</source>
        <translation>读取报警短信内容</translation>
    </message>
</context>
<context>
    <name>quorvex::session::SessionLog</name>
    <message>
        <location filename="../src/session/session_log.cpp" line="+89"/>
        <source>The session log %1 cannot be written: %2</source>
        <translation>无法写入会话日志 %1：%2</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+7"/>
        <source>it is %1, not a regular file</source>
        <translation>它是%1，不是普通文件</translation>
    </message>
    <message>
        <location line="+179"/>
        <source>the file was deleted</source>
        <translation>文件已被删除</translation>
    </message>
</context>
<context>
    <name>quorvex::sheet::Sheet</name>
    <message>
        <location filename="../src/sheet/sheet.cpp" line="+104"/>
        <source>(not known)</source>
        <translation>（未知）</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>(not in the profile)</source>
        <translation>（配置文件中没有）</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>(empty)</source>
        <translation>（空）</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Commissioning sheet</source>
        <translation>调试记录单</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Station</source>
        <translation>站号</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Profile</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>not saved to a file, settings %1</source>
        <translation>未保存为文件，参数 %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Technician&apos;s name</source>
        <translation>技术员姓名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signature</source>
        <translation>签名</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Commissioning sheet, station %1</source>
        <translation>调试记录单，站号 %1</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>page %1 of %2</source>
        <translation>第 %1 页，共 %2 页</translation>
    </message>
</context>
<context>
    <name>quorvex::sim</name>
    <message>
        <location filename="../sim/main.cpp" line="+61"/>
        <source>--%1 needs a whole number of at least %2</source>
        <translation>--%1 需要不小于 %2 的整数</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Simulated Quorvex unit on a pseudo-terminal. Prints the path of its serial end as the first line on stdout (and again after every comeback) and keeps a symbolic link to it.
REQ is a command body such as PARAMETER2 or STATUS; one ending in &quot;:&quot; such as SN: stands for every command that starts with it.</source>
        <translation>伪终端上的模拟 Quorvex 设备。在标准输出的第一行显示其串口端的路径
（每次重新上线后再显示一次），并保持一个指向它的符号链接。
REQ 为命令内容，如 PARAMETER2 或 STATUS；以 &quot;:&quot; 结尾的（如 SN:）
代表以它开头的所有命令。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Access password the unit expects (default qbxt). It shows in the process list; --password-file keeps it out.</source>
        <translation>设备要求的访问密码（默认 qbxt）。它会显示在进程
列表中；用 --password-file 可避免。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Read the access password from the first line of FILE.</source>
        <translation>从 FILE 的第一行读取访问密码。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pause before each reply, in milliseconds.</source>
        <translation>每次应答前的停顿，单位为毫秒。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Send each reply in two halves with this pause between them, in milliseconds (the tool cuts chunks at 100 ms of silence).</source>
        <translation>把每条应答分成两半发送，中间停顿这么多毫秒
（工具在 100 毫秒的静默处切分数据块）。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Give no reply to REQ (repeatable).</source>
        <translation>对 REQ 不作应答（可重复）。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Answer REQ with TEXT instead (repeatable).</source>
        <translation>改用 TEXT 应答 REQ（可重复）。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>After N frames drop the line once, then offer a new one.</source>
        <translation>收到 N 个命令帧后断线一次，然后提供新的线路。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pause before the new line after a hang-up, in milliseconds (default 1000).</source>
        <translation>断线后到新线路之前的停顿，单位为毫秒（默认 1000）。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Go at the pace of a serial line of this bit rate, such as 9600: replies arrive at its rate (ten bits a byte) in pieces of about 16 ms, frames are taken in no faster. Without it replies go at once.</source>
        <translation>按此波特率（如 9600）的串行线路节奏运行：应答
按该速率（每字节十位）以约 16 毫秒的片段到达，
命令帧的接收也不会更快。不给此选项时应答立即发出。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Send every byte heard back at once, as a loopback plug or an echoing adaptor does, before the reply.</source>
        <translation>在应答之前，把收到的每个字节立即发回，
如同环回插头或有回显的转换器。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Symbolic link to the serial end (default %1).</source>
        <translation>指向串口端的符号链接
（默认 %1）。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Print where the link goes without --link, and end.</source>
        <translation>显示不给 --link 时链接的位置，然后结束。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>unexpected argument %1</source>
        <translation>多余的命令行参数 %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>give --password or --password-file, not both</source>
        <translation>请给出 --password 或 --password-file，不要同时给出</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>--answer needs REQ=TEXT</source>
        <translation>--answer 需要 REQ=TEXT</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>signal handlers: %1</source>
        <translation>信号处理程序：%1</translation>
    </message>
    <message>
        <location filename="../sim/sim_server.cpp" line="+49"/>
        <source>%1 exists and is not a symbolic link</source>
        <translation>%1 已存在，且不是符号链接</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>cannot link %1: %2</source>
        <translation>无法创建链接 %1：%2</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>unit on %1 linked as %2</source>
        <translation>设备在 %1，链接为 %2</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>frame %1 -&gt; %2</source>
        <translation>命令帧 %1 -&gt; %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(no reply)</source>
        <translation>（无应答）</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>reply dropped, the line is not being read</source>
        <translation>应答已丢弃，线路没有被读取</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>line dropped after %1 frames</source>
        <translation>%1 个命令帧后已断线</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>unit back on %1</source>
        <translation>设备已重新上线：%1</translation>
    </message>
    <message>
        <location filename="../sim/main.cpp" line="-67"/>
        <source>Talk between replies: send TEXT of its own every --talk-every milliseconds (default 50), after any reply it is sending.</source>
        <translation>在应答之间自行发言：每隔 --talk-every 毫秒（默认 50）主动发送 TEXT，排在正在发送的应答之后。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>How often --talk sends its text, in milliseconds.</source>
        <translation>--talk 发送其文字的间隔，单位为毫秒。</translation>
    </message>
</context>
<context>
    <name>quorvex::window::AlarmTextsDialog</name>
    <message>
        <location filename="../src/window/alarm_texts_dialog.cpp" line="+77"/>
        <source>Alarm source</source>
        <translation>报警源</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SMS text</source>
        <translation>短信内容</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bytes</source>
        <translation>字节</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cannot be sent</source>
        <translation>不能发送</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unit</source>
        <translation>设备</translation>
    </message>
    <message>
        <location line="+178"/>
        <source>%1 (supply low)</source>
        <translation>%1（电源欠压）</translation>
    </message>
    <message>
        <location line="-149"/>
        <source>(unknown)</source>
        <translation>（未知）</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Alarm SMS texts</source>
        <translation>报警短信内容</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read all</source>
        <translation>全部读取</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send all</source>
        <translation>全部发送</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read the selected text from the unit</source>
        <translation>从设备读取所选的报警短信内容</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read every text from the unit</source>
        <translation>从设备读取全部报警短信内容</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send the selected text to the unit, then check that it holds it</source>
        <translation>将所选的报警短信内容发送到设备，然后核对设备中是否已保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send every known text to the unit, then check that it holds them</source>
        <translation>将全部已知的报警短信内容发送到设备，然后核对设备中是否已保存</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Alarm SMS texts...</source>
        <translation>报警短信内容...</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The SMS text is %1 bytes long; the unit takes at most %2</source>
        <translation>短信内容长 %1 字节，设备最多接受 %2 字节</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>reading...</source>
        <translation>正在读取...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>read from the unit</source>
        <translation>已从设备读取</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not read whole; the text is as it was</source>
        <translation>未完整读取，内容保持不变</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no reply; the text is as it was</source>
        <translation>无应答，内容保持不变</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not read; the text is as it was</source>
        <translation>未读取，内容保持不变</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>sending...</source>
        <translation>正在发送...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>not held: the unit holds &quot;%1&quot;</source>
        <translation>未保存：设备中为“%1”</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>sent, not checked</source>
        <translation>已发送，未核对</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>refused: the unit said &apos;%1&apos;</source>
        <translation>被拒绝：设备应答“%1”</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not sent</source>
        <translation>未发送</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>%1: the text is unknown; read it from the unit, or type it.</source>
        <translation>%1：内容未知，请从设备读取或直接输入。</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Another run has the line; nothing was read.</source>
        <translation>另一项操作正在占用串口，未读取任何内容。</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Another run has the line; nothing was sent.</source>
        <translation>另一项操作正在占用串口，未发送任何内容。</translation>
    </message>
    <message>
        <location line="-136"/>
        <source>Texts read whole: %1 of %2.</source>
        <translation>已完整读取 %1 条，共 %2 条。</translation>
    </message>
    <message>
        <location line="+160"/>
        <source>The unit refused %1; nothing more was sent.</source>
        <translation>设备拒绝了 %1，其余内容未发送。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sending ended early: %1 of %2 sent, not checked.</source>
        <translation>发送提前结束：已发送 %1 条，共 %2 条，未核对。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Checking what the unit holds...</source>
        <translation>正在核对设备中保存的内容...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Sent, not checked.</source>
        <translation>已发送，未核对。</translation>
    </message>
    <message>
        <location line="-167"/>
        <source>Texts the unit holds: %1 of %2 sent.</source>
        <translation>设备中已保存 %1 条，共发送 %2 条。</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+40"/>
        <location line="+2"/>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <location line="-161"/>
        <source>IN%1</source>
        <comment>an alarm input&apos;s text, by the unit&apos;s name</comment>
        <translation>IN%1（报警%1）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ADCH%1</source>
        <comment>an analog channel&apos;s text, by the unit&apos;s name</comment>
        <translation>ADCH%1（模拟量%1）</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>held by the unit</source>
        <translation>设备已保存</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>edited, not sent</source>
        <translation>已修改，未发送</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Nothing was sent: %1</source>
        <translation>未发送任何内容：%1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>; </source>
        <translation>；</translation>
    </message>
</context>
<context>
    <name>quorvex::window::DifferencesDialog</name>
    <message>
        <location filename="../src/window/differences_dialog.cpp" line="+18"/>
        <location line="+31"/>
        <source>Compare with unit</source>
        <translation>与设备比对</translation>
    </message>
    <message>
        <location line="-29"/>
        <location line="+30"/>
        <source>Setting</source>
        <translation>参数</translation>
    </message>
    <message>
        <location line="-30"/>
        <location line="+30"/>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <location line="-30"/>
        <location line="+31"/>
        <source>Unit</source>
        <translation>设备</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Take the unit&apos;s values</source>
        <translation>采用设备的值</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Send all: what the unit does not hold</source>
        <translation>全部发送：设备中未保存的参数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unit holds</source>
        <translation>设备中为</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>(not checked: no marker in its reply)</source>
        <translation>（未核对：应答中没有标记）</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Send these %1 to the unit</source>
        <translation>把这 %1 项发给设备</translation>
    </message>
</context>
<context>
    <name>quorvex::window::ErrorReporter</name>
    <message>
        <location filename="../src/window/error_reporter.cpp" line="+43"/>
        <source>Quorvex Setup</source>
        <translation>Quorvex 设置程序</translation>
    </message>
</context>
<context>
    <name>quorvex::window::FileChoice</name>
    <message>
        <location filename="../src/window/file_choice.cpp" line="+65"/>
        <source>Open a site profile</source>
        <translation>打开站点配置文件</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save the settings as a site profile</source>
        <translation>把参数保存为站点配置文件</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Log the session to a file</source>
        <translation>把会话日志记录到文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Session logs (*.log);;All files (*)</source>
        <translation>会话日志 (*.log);;所有文件 (*)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Site profiles (*.profile);;All files (*)</source>
        <translation>站点配置文件 (*.profile);;所有文件 (*)</translation>
    </message>
</context>
<context>
    <name>quorvex::window::OperatorQuestion</name>
    <message>
        <location filename="../src/window/operator_question.cpp" line="+18"/>
        <source>Quorvex Setup</source>
        <translation>Quorvex 设置程序</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 already exists.</source>
        <translation>%1 已存在。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Add this session to the end of it, or replace what it holds?</source>
        <translation>把本次会话添加到它的末尾，还是替换其中的内容？</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Append</source>
        <translation>追加</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
</context>
<context>
    <name>quorvex::window::PortPicker</name>
    <message>
        <location filename="../src/window/port_picker.cpp" line="+63"/>
        <source>Device: %1</source>
        <translation>设备文件：%1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(no access)</source>
        <translation>（无权限）</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> (no access)</source>
        <translation> （无权限）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>You may not open it: Connect says why and what to do.</source>
        <translation>无权打开它：按“连接”可看原因和解决办法。</translation>
    </message>
</context>
<context>
    <name>quorvex::window::ProfileActions</name>
    <message>
        <location filename="../src/window/profile_actions.cpp" line="+29"/>
        <source>%1: sent %2, not checked (the unit&apos;s reply carried no marker)</source>
        <translation>%1：已发送 %2，未核对（设备的应答中没有标记）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: sent %2, the unit holds %3</source>
        <translation>%1：已发送 %2，设备中为 %3</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>%1: %2; the profile was not opened</source>
        <translation>%1：%2；未打开该配置文件</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>%1: window %2, unit %3</source>
        <translation>%1：窗口 %2，设备 %3</translation>
    </message>
    <message>
        <location line="-151"/>
        <source>Detached from %1: the fields hold another unit&apos;s values. Save profile as... writes them to a new profile</source>
        <translation>已脱离 %1：窗口中是另一台设备的值。“配置文件另存为...”可把它们写入新的配置文件</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open profile: %1</source>
        <translation>打开的配置文件：%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>For the unit connected to next, station %1</source>
        <translation>属于下一次连接的设备，站号 %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>For the unit on %1, station %2</source>
        <translation>属于 %1 上的设备，站号 %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Changed in the window: %1</source>
        <translation>窗口中已修改：%1</translation>
    </message>
</context>
<context>
    <name>quorvex::window::RegisterDialog</name>
    <message>
        <location filename="../src/window/register_dialog.cpp" line="+25"/>
        <source>Register...</source>
        <translation>记录库...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Register</source>
        <translation>记录库</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Every run is recorded in this computer&apos;s register, %1.</source>
        <translation>每次运行都记录在本机记录库 %1 中。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The team&apos;s register, where the records also go whenever it can be reached (postgresql://USER@HOST:PORT/DB; empty: none). Its password belongs in ~/.pgpass, never here:</source>
        <translation>团队记录库：只要能连上，记录也会发送到这里（postgresql://USER@HOST:PORT/DB；留空：不用）。其密码应写在 ~/.pgpass 中，不要写在这里：</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Not kept: %1.</source>
        <translation>未保存：%1。</translation>
    </message>
</context>
<context>
    <name>quorvex::window::RunRecording</name>
    <message>
        <location filename="../src/window/run_recording.cpp" line="+36"/>
        <source>the settings keep no password: leave it out of the address and put it in ~/.pgpass, where PostgreSQL finds it</source>
        <translation>设置中不保存密码：请从地址中去掉密码，写入 ~/.pgpass，PostgreSQL 会从那里读取</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the settings could not be written</source>
        <translation>无法写入设置</translation>
    </message>
</context>
<context>
    <name>quorvex::window::SheetPrinting</name>
    <message>
        <location filename="../src/window/sheet_printing.cpp" line="+29"/>
        <source>Print sheet</source>
        <translation>打印调试记录单</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The sheet could not be drawn.</source>
        <translation>调试记录单未能生成。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The sheet cannot be saved to %1: %2</source>
        <translation>调试记录单无法保存到 %1：%2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The sheet could not be printed on %1.</source>
        <translation>调试记录单未能在 %1 上打印。</translation>
    </message>
</context>
<context>
    <name>quorvex::window::TGX26AA</name>
    <message>
        <location filename="../src/window/control_builder.cpp" line="+250"/>
        <source>Access password...</source>
        <translation>访问密码...</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/window/tgx26aa.cpp" line="+287"/>
        <location filename="../src/window/tools_menu.cpp" line="+43"/>
        <location line="+6"/>
        <source>Log to file...</source>
        <translation>记录日志到文件...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Open profile...</source>
        <translation>打开配置文件...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open recent</source>
        <translation>最近打开</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save profile</source>
        <translation>保存配置文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save profile as...</source>
        <translation>配置文件另存为...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Send all</source>
        <translation>全部发送</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Set clock to now on Send all</source>
        <translation>全部发送时把时钟设为当前时间</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Compare with unit</source>
        <translation>与设备比对</translation>
    </message>
    <message>
        <location filename="../src/window/tgx26aa.cpp" line="-233"/>
        <source>Quorvex Setup Program</source>
        <translation>Quorvex 设置程序</translation>
    </message>
    <message>
        <location line="+233"/>
        <location filename="../src/window/tools_menu.cpp" line="-6"/>
        <source>Stop logging</source>
        <translation>停止记录日志</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 runs; this can start when it ends</source>
        <translation>%1正在进行；结束后才能开始</translation>
    </message>
    <message>
        <location filename="../src/window/tools_menu.cpp" line="+63"/>
        <source>%1 was read as GBK text; saving writes UTF-8.</source>
        <translation>%1 按 GBK 文本读取；保存时写为 UTF-8。</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>(none yet)</source>
        <translation>（暂无）</translation>
    </message>
    <message>
        <location line="+33"/>
        <source> (detached)</source>
        <translation> （已脱离）</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1. Save the profile all the same?</source>
        <translation>%1。仍然保存配置文件吗？</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+4"/>
        <source>Send all sends nothing: %1</source>
        <translation>全部发送未发送任何命令：%1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Send %1 settings of %2 to the unit on %3?</source>
        <translation>把%2的 %1 项参数发给 %3 上的设备吗？</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Send all stopped at %1: the unit refused it with &apos;%2&apos;; nothing more was sent. The unit expects another access password (Tools &gt; Access password...)</source>
        <translation>全部发送停在 %1：设备以“%2”拒绝；之后未再发送。设备需要另一个访问密码（工具 &gt; 访问密码...）</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Send all stopped at %1: the unit refused it with &apos;%2&apos;; nothing more was sent</source>
        <translation>全部发送停在 %1：设备以“%2”拒绝；之后未再发送</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Send all stopped at %1: the unit refused it.</source>
        <translation>全部发送停在 %1：设备拒绝了它。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1; not checked.</source>
        <translation>%1；未核对。</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>, no reply to %1 of them</source>
        <translation>，其中 %1 条无应答</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, no reply to %1</source>
        <translation>，%1 无应答</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; the check was stopped: nothing was checked.</source>
        <translation>%1；核对已停止：未核对任何参数。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1; what the unit holds could not be read, so nothing was checked.</source>
        <translation>%1；无法读取设备中的参数，因此未核对。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1; the unit holds every setting sent.</source>
        <translation>%1；设备已保存发送的全部参数。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1; %2.</source>
        <translation>%1；%2。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>; </source>
        <translation>；</translation>
    </message>
    <message>
        <location filename="../src/window/control_builder.cpp" line="-8"/>
        <source>Print sheet...</source>
        <translation>打印调试记录单...</translation>
    </message>
    <message>
        <location filename="../src/window/register_tools.cpp" line="+137"/>
        <source>The fields hold station %1&apos;s read of %2 (%3).</source>
        <translation>各字段现为站号 %1 于 %2 的读取结果（%3）。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The register knows no read of station %1.</source>
        <translation>记录库中没有站号 %1 的读取记录。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Station %1 was last read %2 (%3, %4@%5).</source>
        <translation>站号 %1 最近一次读取于 %2（%3，%4@%5）。</translation>
    </message>
    <message>
        <location filename="../src/window/tgx26aa.cpp" line="-165"/>
        <source>%1 is full: delete a character first</source>
        <translation>%1已满：请先删除一个字符</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>The fields differ from the open profile %1 (%2). Save them to it before closing?</source>
        <translation>窗口中的值与打开的配置文件 %1 不同（%2）。关闭前保存到该文件吗？</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1 goes on; its requests are dropped while the port is closed</source>
        <translation>%1仍在进行；串口关闭期间其请求都会丢失</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Kept from %1 on Connect: %2</source>
        <translation>连接时保留了 %1 中的值：%2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <location filename="../src/window/tools_menu.cpp" line="-272"/>
        <source>The fields differ from %1 (%2). Drop these changes and open it again?</source>
        <translation>窗口中的值与 %1 不同（%2）。放弃这些修改并重新打开它吗？</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The fields differ from the open profile %1 (%2). Save them to it before opening another?</source>
        <translation>窗口中的值与打开的配置文件 %1 不同（%2）。打开另一个之前保存到该文件吗？</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>the window (changed since %1: %2)</source>
        <translation>窗口中的值（与 %1 相比已修改：%2）</translation>
    </message>
    <message numerus="yes">
        <location line="-207"/>
        <source>%n command(s) sent</source>
        <translation>
            <numerusform>已发送 %n 条命令</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+344"/>
        <source>%n setting(s) not held</source>
        <translation>
            <numerusform>%n 项参数未保存</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n alarm text(s) not checked</source>
        <translation>
            <numerusform>%n 条报警短信内容未核对</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvex::window::UnitHistoryDialog</name>
    <message>
        <location filename="../src/window/unit_history_dialog.cpp" line="+56"/>
        <source>(not read)</source>
        <translation>（未读取）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2 -&gt; %3</source>
        <translation>%1：%2 -&gt; %3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Unit history...</source>
        <translation>设备历史...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Unit history</source>
        <translation>设备历史</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>When</source>
        <translation>时间</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>By</source>
        <translation>操作者</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>What changed</source>
        <translation>变化</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Open read as profile</source>
        <translation>将该读取结果作为配置文件打开</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The register %1 cannot be read: %2.</source>
        <translation>无法读取记录库 %1：%2。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No unit known: connect to a unit and read it first.</source>
        <translation>没有已知的设备：请先连接设备并读取。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The register knows no unit on %1 yet: read it first.</source>
        <translation>记录库中还没有 %1 上的设备：请先读取。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Station %1: 1 run. Select a read to see what it changed.</source>
        <translation>站号 %1：1 次运行。选择一次读取以查看其变化。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Station %1: %2 runs, newest first. Select one read to see what it changed, two to compare them.</source>
        <translation>站号 %1：%2 次运行，最新的在前。选择一次读取查看其变化，选择两次读取进行比对。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>first read</source>
        <translation>首次读取</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>nothing</source>
        <translation>无</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The first read of this unit the register knows.</source>
        <translation>这是记录库中该设备的首次读取。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nothing changed since the read before.</source>
        <translation>与上一次读取相比没有变化。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Since the read before:
%1</source>
        <translation>与上一次读取相比：
%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Select two reads to compare them.</source>
        <translation>选择两次读取进行比对。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The settings of these reads cannot be read.</source>
        <translation>无法读取这两次读取的参数。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Nothing changed from %1 to %2.</source>
        <translation>从 %1 到 %2 没有变化。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>From %1 to %2:
%3</source>
        <translation>从 %1 到 %2：
%3</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The settings of this read cannot be read.</source>
        <translation>无法读取该次读取的参数。</translation>
    </message>
</context>
</TS>
