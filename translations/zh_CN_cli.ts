<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>quorvex::cli</name>
    <message>
        <source>--password-file %1 can be read by other users; chmod 600 keeps the access password yours</source>
        <translation>--password-file %1 其他用户也能读取；用 chmod 600 让访问密码只有你能读</translation>
    </message>
    <message>
        <source>Access password of the unit (Enter: the remembered or factory one): </source>
        <translation>设备的访问密码（直接回车：用已记住的密码或出厂密码）： </translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>警告：%1</translation>
    </message>
    <message>
        <source>The typed password is longer than %1 bytes; no unit takes such a password</source>
        <translation>输入的密码超过 %1 字节；没有设备接受这样的密码</translation>
    </message>
    <message>
        <source>The password remembered in the keyring is longer than %1 bytes; no unit takes such a password</source>
        <translation>密钥环中记住的密码超过 %1 字节；没有设备接受这样的密码</translation>
    </message>
    <message>
        <source>a report is a .csv or a .jsonl file, or - for the standard output</source>
        <translation>报告须为 .csv 或 .jsonl 文件，或用 - 表示标准输出</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>它是%1，不是普通文件</translation>
    </message>
    <message>
        <source>line %1 is no JSON object</source>
        <translation>第 %1 行不是 JSON 对象</translation>
    </message>
    <message>
        <source>it is no UTF-8 text</source>
        <translation>它不是 UTF-8 文本</translation>
    </message>
    <message>
        <source>its header is not that of a quorvex report</source>
        <translation>其表头不是 quorvex 报告的表头</translation>
    </message>
    <message>
        <source>a report to resume is a .csv or a .jsonl file</source>
        <translation>要续做的报告须为 .csv 或 .jsonl 文件</translation>
    </message>
    <message>
        <source>List the serial ports of this computer, and the simulated unit&apos;s when it runs.</source>
        <translation>列出本机的串口；模拟设备运行时也列出它的串口。</translation>
    </message>
    <message>
        <source>Read the unit&apos;s settings back and write them as a profile to FILE or stdout.</source>
        <translation>读取设备的参数，作为配置文件写入 FILE 或标准输出。</translation>
    </message>
    <message>
        <source>Send every setting of the profile FILE to the unit, print each reply, then read
the unit and name each setting sent that it does not hold.</source>
        <translation>把配置文件 FILE 的每个参数发送到设备并显示每条应答，然后读取
设备，列出已发送但设备中未保存的参数。</translation>
    </message>
    <message>
        <source>Read the unit and print the settings that differ from the profile FILE.</source>
        <translation>读取设备，显示与配置文件 FILE 不同的参数。</translation>
    </message>
    <message>
        <source>Send one command body, such as STATUS, and print the unit&apos;s reply.</source>
        <translation>发送一条命令内容（如 STATUS），显示设备的应答。</translation>
    </message>
    <message>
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
        <source>One JSON array of objects instead of lines.</source>
        <translation>输出一个 JSON 对象数组，而不是逐行文本。</translation>
    </message>
    <message>
        <source>Write the profile to FILE (saved whole or not at all);
with several ports FILE is a folder: PORT.profile in it.</source>
        <translation>把配置文件写入 FILE（要么完整保存，要么不保存）；
多个串口时 FILE 为文件夹，其中写入 PORT.profile。</translation>
    </message>
    <message>
        <source>Print the settings as one JSON object on stdout, key by key.</source>
        <translation>以一个 JSON 对象在标准输出上逐项输出参数。</translation>
    </message>
    <message>
        <source>Send VALUE for the setting KEY instead of the file&apos;s
(station=018, clock=now, any key of a profile).</source>
        <translation>为参数 KEY 发送 VALUE，而不是文件中的值
（station=018、clock=now，或配置文件的任一键）。</translation>
    </message>
    <message>
        <source>Also set the unit&apos;s clock to this computer&apos;s time.</source>
        <translation>同时把设备的时钟设为本机时间。</translation>
    </message>
    <message>
        <source>Do not read the unit afterwards: &quot;sent, not checked&quot;.</source>
        <translation>发送后不读取设备：“已发送，未核对”。</translation>
    </message>
    <message>
        <source>End the frame with &quot;#%&quot; (numbers and texts) instead of &quot;%&quot;.</source>
        <translation>命令帧以 &quot;#%&quot; 结尾（用于号码和文本），而不是 &quot;%&quot;。</translation>
    </message>
    <message>
        <source>Wait MS milliseconds for the answer to begin (default 2000).</source>
        <translation>等待应答开始的毫秒数 MS（默认 2000）。</translation>
    </message>
    <message>
        <source>Compare with VALUE for the setting KEY instead of the
file&apos;s, as apply --set sent it.</source>
        <translation>参数 KEY 与 VALUE 比对，而不是与文件中的值比对，
与 apply --set 发送的一致。</translation>
    </message>
    <message>
        <source>Print the differences as one JSON object on stdout.</source>
        <translation>以一个 JSON 对象在标准输出上输出差异。</translation>
    </message>
    <message>
        <source>The units of a batch, in place of --port: a header row
naming &quot;port&quot; and profile keys (or &quot;clock&quot;), then one
row a unit, its values in place of the profile&apos;s.</source>
        <translation>批量的设备，代替 --port：首行为表头，列出 &quot;port&quot;
和配置文件的键（或 &quot;clock&quot;）；其后每台设备一行，
其中的值代替配置文件中的值。</translation>
    </message>
    <message>
        <source>A row a unit as each one ends, synced to the disk:
REPORT.csv or REPORT.jsonl, or - for stdout (JSON lines).</source>
        <translation>每台设备结束时写入一行，并同步到磁盘：REPORT.csv
或 REPORT.jsonl；- 表示标准输出（JSON 行）。</translation>
    </message>
    <message>
        <source>Run only the units REPORT does not say hold the same
profile and values; the report goes on in REPORT.</source>
        <translation>只运行 REPORT 中未记为已保存相同配置文件和值的
设备；报告接着写入 REPORT。</translation>
    </message>
    <message>
        <source>Keep the window&apos;s timed pace, for a unit that needs it.</source>
        <translation>保持窗口程序的定时节奏，用于需要它的设备。</translation>
    </message>
    <message>
        <source>The serial port the unit is on; several run side by side.</source>
        <translation>设备所在的串口；可给多个，并行运行。</translation>
    </message>
    <message>
        <source>The serial port the unit is on.</source>
        <translation>设备所在的串口。</translation>
    </message>
    <message>
        <source>The access password on the first line of FILE.</source>
        <translation>FILE 的第一行为访问密码。</translation>
    </message>
    <message>
        <source>Print this help.</source>
        <translation>显示本帮助。</translation>
    </message>
    <message>
        <source>Usage: quorvex %1</source>
        <translation>用法：quorvex %1</translation>
    </message>
    <message>
        <source>Reads, sets and checks a Quorvex GSM alarm and telemetry unit over a serial
line, for scripts and batches of units.</source>
        <translation>通过串口读取、设置和核对 Quorvex GSM 报警与遥测设备，
供脚本和批量设备使用。</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>Every command takes --help. quorvex --version prints the version.</source>
        <translation>每个命令都接受 --help。quorvex --version 显示版本。</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>运行 &apos;%1 --help&apos; 查看更多信息。</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>未给出命令</translation>
    </message>
    <message>
        <source>a command comes first, not the option &apos;%1&apos;</source>
        <translation>应先给出命令，而不是选项 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>未知命令 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the access password is not taken on the command line, where the process list shows it; put it in a file and give --password-file FILE</source>
        <translation>访问密码不从命令行读取（进程列表会显示它）；请把它写入文件，并给出 --password-file FILE</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的命令行参数 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>send needs a command body</source>
        <translation>send 需要一条命令内容</translation>
    </message>
    <message>
        <source>%1 needs a profile FILE</source>
        <translation>%1 需要配置文件 FILE</translation>
    </message>
    <message>
        <source>--units needs a file</source>
        <translation>--units 需要一个文件</translation>
    </message>
    <message>
        <source>--units names the ports: give no --port with it</source>
        <translation>--units 已指定串口：不要同时给出 --port</translation>
    </message>
    <message>
        <source>--json takes one --port; a batch&apos;s results go to --report FILE.jsonl</source>
        <translation>--json 只接受一个 --port；批量的结果写入 --report FILE.jsonl</translation>
    </message>
    <message>
        <source>a report is a .csv or a .jsonl file, or - for the standard output, not &apos;%1&apos;</source>
        <translation>报告须为 .csv 或 .jsonl 文件，或用 - 表示标准输出，而不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--resume needs the report&apos;s file</source>
        <translation>--resume 需要报告文件</translation>
    </message>
    <message>
        <source>--port P is needed</source>
        <translation>需要 --port P</translation>
    </message>
    <message>
        <source>%1 takes one --port</source>
        <translation>%1 只接受一个 --port</translation>
    </message>
    <message>
        <source>a --port is given twice</source>
        <translation>同一个 --port 给出了两次</translation>
    </message>
    <message>
        <source>--json takes one --port</source>
        <translation>--json 只接受一个 --port</translation>
    </message>
    <message>
        <source>--password-file needs a file</source>
        <translation>--password-file 需要一个文件</translation>
    </message>
    <message>
        <source>--output needs a file</source>
        <translation>--output 需要一个文件</translation>
    </message>
    <message>
        <source>--timeout needs milliseconds from 1 to 600000</source>
        <translation>--timeout 需要 1 到 600000 之间的毫秒数</translation>
    </message>
    <message>
        <source>refused: %1</source>
        <translation>设备拒绝：%1</translation>
    </message>
    <message>
        <source>port lost</source>
        <translation>串口已断开</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>port not opened</source>
        <translation>串口未打开</translation>
    </message>
    <message>
        <source>%1, %2 s</source>
        <translation>%1，%2 秒</translation>
    </message>
    <message>
        <source>%1: %2, %3 s</source>
        <translation>%1: %2，%3 秒</translation>
    </message>
    <message>
        <source>no answer to PARAMETER%1</source>
        <translation>PARAMETER%1 无应答</translation>
    </message>
    <message>
        <source>PARAMETER%1 not read whole</source>
        <translation>PARAMETER%1 未完整读取</translation>
    </message>
    <message>
        <source>%1 not whole: %2</source>
        <translation>%1 不完整：%2</translation>
    </message>
    <message>
        <source>the line echoes</source>
        <translation>线路有回显</translation>
    </message>
    <message>
        <source>port</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>station</source>
        <translation>站号</translation>
    </message>
    <message>
        <source>time</source>
        <translation>用时</translation>
    </message>
    <message>
        <source>result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>The report could not be written: %1; the batch goes on</source>
        <translation>无法写入报告：%1；批量继续进行</translation>
    </message>
    <message>
        <source>%1 was read as GBK text</source>
        <translation>%1 已按 GBK 文本读取</translation>
    </message>
    <message>
        <source>%1 not read whole</source>
        <translation>%1 未完整读取</translation>
    </message>
    <message>
        <source>The unit&apos;s replies were not whole for %1</source>
        <translation>设备对 %1 的应答不完整</translation>
    </message>
    <message>
        <source>No serial port found</source>
        <translation>未找到串口</translation>
    </message>
    <message>
        <source>Several units need -o FOLDER: each profile goes to a file of its own</source>
        <translation>多台设备需要 -o FOLDER：每个配置文件各写入一个文件</translation>
    </message>
    <message>
        <source>The ports %1 and %2 would both be saved to %3; read them one at a time, each with its own -o FILE</source>
        <translation>串口 %1 和 %2 会保存到同一个文件 %3；请逐个读取，各用自己的 -o FILE</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>无法保存 %1：%2</translation>
    </message>
    <message>
        <source>Cannot save %1: the folder %2 cannot be written to</source>
        <translation>无法保存 %1：文件夹 %2 不可写</translation>
    </message>
    <message>
        <source>Cannot save %1: the folder %2 does not exist</source>
        <translation>无法保存 %1：文件夹 %2 不存在</translation>
    </message>
    <message>
        <source>A reply could not be read whole; no profile was written</source>
        <translation>有应答未能完整读取；未写出配置文件</translation>
    </message>
    <message>
        <source>A reply could not be read whole; no profile was saved, a file that was there is untouched</source>
        <translation>有应答未能完整读取；未保存配置文件，原有文件保持不变</translation>
    </message>
    <message>
        <source>Left out, the unit&apos;s text could not be sent back as it is: %1</source>
        <translation>已略去，设备中的内容无法原样发回：%1</translation>
    </message>
    <message>
        <source>The unit&apos;s settings make no profile: %1</source>
        <translation>设备的参数构不成配置文件：%1</translation>
    </message>
    <message>
        <source>no profile</source>
        <translation>无配置文件</translation>
    </message>
    <message>
        <source>not saved</source>
        <translation>未保存</translation>
    </message>
    <message>
        <source>The profile was saved to %1</source>
        <translation>配置文件已保存到 %1</translation>
    </message>
    <message>
        <source>read</source>
        <translation>已读取</translation>
    </message>
    <message>
        <source>verify cannot compare the clock</source>
        <translation>verify 无法比对时钟</translation>
    </message>
    <message>
        <source>Cannot resume from %1: %2</source>
        <translation>无法从 %1 续做：%2</translation>
    </message>
    <message>
        <source>Every unit holds the profile and its values by %1; nothing to run</source>
        <translation>据 %1，每台设备都已保存该配置文件及其值；无需运行</translation>
    </message>
    <message>
        <source>%1 of %2 units hold the profile and their values by %3; running the other %4</source>
        <translation>据 %3，%2 台设备中有 %1 台已保存该配置文件及其值；运行其余 %4 台</translation>
    </message>
    <message>
        <source>Cannot write the report %1: %2</source>
        <translation>无法写入报告 %1：%2</translation>
    </message>
    <message>
        <source>%1: profile %2, unit %3</source>
        <translation>%1: 配置文件 %2，设备 %3</translation>
    </message>
    <message>
        <source>Not read from the unit, so not compared: %1</source>
        <translation>未从设备读到，因此未比对：%1</translation>
    </message>
    <message>
        <source>matches</source>
        <translation>一致</translation>
    </message>
    <message>
        <source>1 setting differs</source>
        <translation>1 个参数不同</translation>
    </message>
    <message>
        <source>%1 settings differ</source>
        <translation>%1 个参数不同</translation>
    </message>
    <message>
        <source>A reply could not be read whole; nothing was compared</source>
        <translation>有应答未能完整读取；未进行比对</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>未发送</translation>
    </message>
    <message>
        <source>Stopped before the unit answered any command. Running apply again finishes the unit.</source>
        <translation>在设备应答任何命令之前已停止。再次运行 apply 即可完成该设备。</translation>
    </message>
    <message>
        <source>Stopped before the unit answered any command; %1 may have reached the unit too. Running apply again finishes the unit.</source>
        <translation>在设备应答任何命令之前已停止；%1 可能也已到达设备。再次运行 apply 即可完成该设备。</translation>
    </message>
    <message>
        <source>Stopped; sent and answered: %1. Running apply again finishes the unit.</source>
        <translation>已停止；已发送并得到应答：%1。再次运行 apply 即可完成该设备。</translation>
    </message>
    <message>
        <source>Stopped; sent and answered: %1; %2 may have reached the unit too. Running apply again finishes the unit.</source>
        <translation>已停止；已发送并得到应答：%1；%2 可能也已到达设备。再次运行 apply 即可完成该设备。</translation>
    </message>
    <message>
        <source>%1: sent %2, the unit holds %3</source>
        <translation>%1: 已发送 %2，设备中为 %3</translation>
    </message>
    <message>
        <source>Not checked, the unit did not report them whole: %1</source>
        <translation>未核对，设备未完整报告：%1</translation>
    </message>
    <message>
        <source>The unit holds every setting sent.</source>
        <translation>设备已保存所有已发送的参数。</translation>
    </message>
    <message>
        <source>applied</source>
        <translation>已写入</translation>
    </message>
    <message>
        <source>Sent, but the unit does not hold %1 of the settings sent.</source>
        <translation>已发送，但设备未保存其中 %1 个参数。</translation>
    </message>
    <message>
        <source>the unit does not hold %1 of the settings sent</source>
        <translation>设备未保存已发送参数中的 %1 个</translation>
    </message>
    <message>
        <source>Sent, but %1 of the settings sent not checked.</source>
        <translation>已发送，但已发送参数中有 %1 个未核对。</translation>
    </message>
    <message>
        <source>%1 of the settings sent not checked</source>
        <translation>已发送参数中有 %1 个未核对</translation>
    </message>
    <message>
        <source>Sent, but the check could not read the unit whole: run verify to see what it holds</source>
        <translation>已发送，但核对时未能完整读取设备：运行 verify 查看设备中的参数</translation>
    </message>
    <message>
        <source>--set takes KEY=VALUE, not &apos;%1&apos;</source>
        <translation>--set 需要 KEY=VALUE，而不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>takes KEY=VALUE, not &apos;%1&apos;</source>
        <translation>需要 KEY=VALUE，而不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--set clock takes now or YYMMDDhhmm, not &apos;%1&apos;</source>
        <translation>--set clock 需要 now 或 YYMMDDhhmm，而不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>clock takes now or YYMMDDhhmm, not &apos;%1&apos;</source>
        <translation>clock 需要 now 或 YYMMDDhhmm，而不是 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--set: no setting is called &apos;%1&apos;</source>
        <translation>--set: 没有名为 &apos;%1&apos; 的参数</translation>
    </message>
    <message>
        <source>no setting is called &apos;%1&apos;</source>
        <translation>没有名为 &apos;%1&apos; 的参数</translation>
    </message>
    <message>
        <source>--set: %1</source>
        <translation>--set: %1</translation>
    </message>
    <message>
        <source>%1: %2; nothing was sent</source>
        <translation>%1: %2；未发送任何内容</translation>
    </message>
    <message>
        <source>(no reply)</source>
        <translation>（无应答）</translation>
    </message>
    <message>
        <source>no answer to %1</source>
        <translation>%1 无应答</translation>
    </message>
    <message>
        <source>Sent, not checked.</source>
        <translation>已发送，未核对。</translation>
    </message>
    <message>
        <source>sent, not checked</source>
        <translation>已发送，未核对</translation>
    </message>
    <message>
        <source>command body</source>
        <translation>命令内容</translation>
    </message>
    <message>
        <source>the command body is too long for one frame</source>
        <translation>命令内容太长，一个命令帧放不下</translation>
    </message>
    <message>
        <source>The unit did not answer within %1 ms</source>
        <translation>设备在 %1 毫秒内无应答</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>无应答</translation>
    </message>
    <message>
        <source>sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <source>Stopped before the command was done</source>
        <translation>命令完成前已停止</translation>
    </message>
    <message>
        <source>The results could not be written to stdout: %1</source>
        <translation>结果无法写入标准输出：%1</translation>
    </message>
    <message>
        <source>line %1: text after the closing quote of a cell</source>
        <translation>第 %1 行：单元格的右引号后还有文字</translation>
    </message>
    <message>
        <source>line %1: a quote opened on line %2 is never closed</source>
        <translation>第 %1 行：第 %2 行开始的引号没有闭合</translation>
    </message>
    <message>
        <source>%1, %2.</source>
        <translation>%1，%2。</translation>
    </message>
    <message>
        <source>%1 holds no header and no unit.</source>
        <translation>%1 既没有表头，也没有设备。</translation>
    </message>
    <message>
        <source>%1, line %2, column %3</source>
        <translation>%1，第 %2 行，第 %3 列</translation>
    </message>
    <message>
        <source>%1: the header names no column here.</source>
        <translation>%1：表头此处没有列名。</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is named twice.</source>
        <translation>%1：&quot;%2&quot; 出现了两次。</translation>
    </message>
    <message>
        <source>%1: no setting is called &quot;%2&quot; (a column is &quot;port&quot;, &quot;clock&quot; or a key of a profile file).</source>
        <translation>%1：没有名为 &quot;%2&quot; 的参数（列名应为 &quot;port&quot;、&quot;clock&quot; 或配置文件的键）。</translation>
    </message>
    <message>
        <source>%1, line %2: the header has no &quot;port&quot; column.</source>
        <translation>%1，第 %2 行：表头中没有 &quot;port&quot; 列。</translation>
    </message>
    <message>
        <source>%1 names no unit: it holds the header only.</source>
        <translation>%1 没有列出设备：只有表头。</translation>
    </message>
    <message>
        <source>%1, line %2, column &quot;%3&quot;</source>
        <translation>%1，第 %2 行，&quot;%3&quot; 列</translation>
    </message>
    <message>
        <source>%1, line %2: %3 cells, but the header names %4 columns.</source>
        <translation>%1，第 %2 行：有 %3 个单元格，但表头只有 %4 列。</translation>
    </message>
    <message>
        <source>%1: the unit has no port.</source>
        <translation>%1：该设备没有串口。</translation>
    </message>
    <message>
        <source>%1: %2 is the device of line %3 too (%4).</source>
        <translation>%1：%2 也是第 %3 行的设备（%4）。</translation>
    </message>
    <message>
        <source>Cannot read the units file %1: %2.</source>
        <translation>无法读取设备列表文件 %1：%2。</translation>
    </message>
    <message>
        <source>%1 is neither UTF-8 nor GBK text.</source>
        <translation>%1 既不是 UTF-8 也不是 GBK 文本。</translation>
    </message>
</context>
<context>
    <name>quorvex::sim</name>
    <message>
        <source>--%1 needs a whole number of at least %2</source>
        <translation>--%1 需要不小于 %2 的整数</translation>
    </message>
    <message>
        <source>Simulated Quorvex unit on a pseudo-terminal. Prints the path of its serial end as the first line on stdout (and again after every comeback) and keeps a symbolic link to it.
REQ is a command body such as PARAMETER2 or STATUS; one ending in &quot;:&quot; such as SN: stands for every command that starts with it.</source>
        <translation>伪终端上的模拟 Quorvex 设备。在标准输出的第一行显示其串口端的路径
（每次重新上线后再显示一次），并保持一个指向它的符号链接。
REQ 为命令内容，如 PARAMETER2 或 STATUS；以 &quot;:&quot; 结尾的（如 SN:）
代表以它开头的所有命令。</translation>
    </message>
    <message>
        <source>Access password the unit expects (default qbxt). It shows in the process list; --password-file keeps it out.</source>
        <translation>设备要求的访问密码（默认 qbxt）。它会显示在进程
列表中；用 --password-file 可避免。</translation>
    </message>
    <message>
        <source>Read the access password from the first line of FILE.</source>
        <translation>从 FILE 的第一行读取访问密码。</translation>
    </message>
    <message>
        <source>Pause before each reply, in milliseconds.</source>
        <translation>每次应答前的停顿，单位为毫秒。</translation>
    </message>
    <message>
        <source>Send each reply in two halves with this pause between them, in milliseconds (the tool cuts chunks at 100 ms of silence).</source>
        <translation>把每条应答分成两半发送，中间停顿这么多毫秒
（工具在 100 毫秒的静默处切分数据块）。</translation>
    </message>
    <message>
        <source>Give no reply to REQ (repeatable).</source>
        <translation>对 REQ 不作应答（可重复）。</translation>
    </message>
    <message>
        <source>Answer REQ with TEXT instead (repeatable).</source>
        <translation>改用 TEXT 应答 REQ（可重复）。</translation>
    </message>
    <message>
        <source>After N frames drop the line once, then offer a new one.</source>
        <translation>收到 N 个命令帧后断线一次，然后提供新的线路。</translation>
    </message>
    <message>
        <source>Pause before the new line after a hang-up, in milliseconds (default 1000).</source>
        <translation>断线后到新线路之前的停顿，单位为毫秒（默认 1000）。</translation>
    </message>
    <message>
        <source>Go at the pace of a serial line of this bit rate, such as 9600: replies arrive at its rate (ten bits a byte) in pieces of about 16 ms, frames are taken in no faster. Without it replies go at once.</source>
        <translation>按此波特率（如 9600）的串行线路节奏运行：应答
按该速率（每字节十位）以约 16 毫秒的片段到达，
命令帧的接收也不会更快。不给此选项时应答立即发出。</translation>
    </message>
    <message>
        <source>Send every byte heard back at once, as a loopback plug or an echoing adaptor does, before the reply.</source>
        <translation>在应答之前，把收到的每个字节立即发回，
如同环回插头或有回显的转换器。</translation>
    </message>
    <message>
        <source>Symbolic link to the serial end (default %1).</source>
        <translation>指向串口端的符号链接
（默认 %1）。</translation>
    </message>
    <message>
        <source>Print where the link goes without --link, and end.</source>
        <translation>显示不给 --link 时链接的位置，然后结束。</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>多余的命令行参数 %1</translation>
    </message>
    <message>
        <source>give --password or --password-file, not both</source>
        <translation>请给出 --password 或 --password-file，不要同时给出</translation>
    </message>
    <message>
        <source>--answer needs REQ=TEXT</source>
        <translation>--answer 需要 REQ=TEXT</translation>
    </message>
    <message>
        <source>signal handlers: %1</source>
        <translation>信号处理程序：%1</translation>
    </message>
    <message>
        <source>%1 exists and is not a symbolic link</source>
        <translation>%1 已存在，且不是符号链接</translation>
    </message>
    <message>
        <source>cannot link %1: %2</source>
        <translation>无法创建链接 %1：%2</translation>
    </message>
    <message>
        <source>unit on %1 linked as %2</source>
        <translation>设备在 %1，链接为 %2</translation>
    </message>
    <message>
        <source>frame %1 -&gt; %2</source>
        <translation>命令帧 %1 -&gt; %2</translation>
    </message>
    <message>
        <source>(no reply)</source>
        <translation>（无应答）</translation>
    </message>
    <message>
        <source>reply dropped, the line is not being read</source>
        <translation>应答已丢弃，线路没有被读取</translation>
    </message>
    <message>
        <source>line dropped after %1 frames</source>
        <translation>%1 个命令帧后已断线</translation>
    </message>
    <message>
        <source>unit back on %1</source>
        <translation>设备已重新上线：%1</translation>
    </message>
</context>
</TS>
