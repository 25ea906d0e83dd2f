<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>SimServer</name>
    <message>
        <source>%1 exists and is not a symbolic link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot link %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unit on %1 linked as %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frame %1 -&gt; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no reply)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reply dropped, the line is not being read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line dropped after %1 frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unit back on %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>--password-file %1 can be read by other users; chmod 600 keeps the access password yours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access password of the unit (Enter: the remembered or factory one): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The typed password is longer than %1 bytes; no unit takes such a password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password remembered in the keyring is longer than %1 bytes; no unit takes such a password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a report is a .csv or a .jsonl file, or - for the standard output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1 is no JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is no UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its header is not that of a quorvex report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a report to resume is a .csv or a .jsonl file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The access password comes from --password-file FILE (its first line), else from
a prompt when stdin is a terminal, else from the keyring entry quorvex-setup
remembers, else the unit&apos;s factory password. It is never taken on the command
line, where the process list would show it, and never printed.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P is COM1 to COM5 (/dev/ttyS0 to /dev/ttyS4), a device name such as ttyUSB0, a
path such as /dev/serial/by-id/usb-... or ./unit.tty, or a file of the current
folder (s0.tty when ./s0.tty exists). The port opens before the password is asked.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit status: 0 done; 1 settings differ (verify), the unit does not hold what
was sent (apply), or the unit did not answer, refused, or gave a reply that
could not be read whole; 2 usage error; 3 the port could not be opened or
went away. With --json an error is printed on stdout too, as
{&quot;error&quot;: {&quot;code&quot;: STATUS, &quot;message&quot;: TEXT}}, TEXT the whole message.
With several ports a closing line for each unit gives its cause.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: quorvex %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads, sets and checks a Quorvex GSM alarm and telemetry unit over a serial
line, for scripts and batches of units.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every command takes --help. quorvex --version prints the version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no command given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a command comes first, not the option &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the access password is not taken on the command line, where the process list shows it; put it in a file and give --password-file FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send needs a command body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a profile FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--units needs a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--units names the ports: give no --port with it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--json takes one --port; a batch&apos;s results go to --report FILE.jsonl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a report is a .csv or a .jsonl file, or - for the standard output, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--resume needs the report&apos;s file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port P is needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes one --port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a --port is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--json takes one --port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--password-file needs a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--output needs a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--timeout needs milliseconds from 1 to 600000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2, %3 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report could not be written: %1; the batch goes on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was read as GBK text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit&apos;s replies were not whole for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No serial port found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Several units need -o FOLDER: each profile goes to a file of its own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ports %1 and %2 would both be saved to %3; read them one at a time, each with its own -o FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save %1: the folder %2 cannot be written to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save %1: the folder %2 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A reply could not be read whole; no profile was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A reply could not be read whole; no profile was saved, a file that was there is untouched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left out, the unit&apos;s text could not be sent back as it is: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit&apos;s settings make no profile: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The profile was saved to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verify cannot compare the clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot resume from %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every unit holds the profile and its values by %1; nothing to run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 units hold the profile and their values by %3; running the other %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the report %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not read from the unit, so not compared: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A reply could not be read whole; nothing was compared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped before the unit answered any command. Running apply again finishes the unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped before the unit answered any command; %1 may have reached the unit too. Running apply again finishes the unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped; sent and answered: %1. Running apply again finishes the unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped; sent and answered: %1; %2 may have reached the unit too. Running apply again finishes the unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not checked, the unit did not report them whole: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit holds every setting sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent, but the unit does not hold %1 of the settings sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent, but %1 of the settings sent not checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent, but the check could not read the unit whole: run verify to see what it holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--set takes KEY=VALUE, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>takes KEY=VALUE, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--set clock takes now or YYMMDDhhmm, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clock takes now or YYMMDDhhmm, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--set: no setting is called &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no setting is called &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--set: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2; nothing was sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no reply)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent, not checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>command body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the command body is too long for one frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit did not answer within %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped before the command was done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The results could not be written to stdout: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: text after the closing quote of a cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: a quote opened on line %2 is never closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no header and no unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, line %2, column %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the header names no column here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is named twice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no setting is called &quot;%2&quot; (a column is &quot;port&quot;, &quot;clock&quot; or a key of a profile file).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, line %2: the header has no &quot;port&quot; column.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names no unit: it holds the header only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, line %2, column &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, line %2: %3 cells, but the header names %4 columns.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the unit has no port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is the device of line %3 too (%4).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the units file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is neither UTF-8 nor GBK text.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorvex::cli</name>
    <message>
        <source>List the serial ports of this computer, and the simulated unit&apos;s when it runs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read the unit&apos;s settings back and write them as a profile to FILE or stdout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send every setting of the profile FILE to the unit, print each reply, then read
the unit and name each setting sent that it does not hold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read the unit and print the settings that differ from the profile FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send one command body, such as STATUS, and print the unit&apos;s reply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One JSON array of objects instead of lines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the profile to FILE (saved whole or not at all);
with several ports FILE is a folder: PORT.profile in it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the settings as one JSON object on stdout, key by key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send VALUE for the setting KEY instead of the file&apos;s
(station=018, clock=now, any key of a profile).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also set the unit&apos;s clock to this computer&apos;s time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not read the unit afterwards: &quot;sent, not checked&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End the frame with &quot;#%&quot; (numbers and texts) instead of &quot;%&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait MS milliseconds for the answer to begin (default 2000).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with VALUE for the setting KEY instead of the
file&apos;s, as apply --set sent it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the differences as one JSON object on stdout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The units of a batch, in place of --port: a header row
naming &quot;port&quot; and profile keys (or &quot;clock&quot;), then one
row a unit, its values in place of the profile&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A row a unit as each one ends, synced to the disk:
REPORT.csv or REPORT.jsonl, or - for stdout (JSON lines).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run only the units REPORT does not say hold the same
profile and values; the report goes on in REPORT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the window&apos;s timed pace, for a unit that needs it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The serial port the unit is on; several run side by side.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The serial port the unit is on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The access password on the first line of FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refused: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>port lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>port not opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer to PARAMETER%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PARAMETER%1 not read whole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not whole: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the line echoes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not read whole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: profile %2, unit %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 setting differs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 settings differ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: sent %2, the unit holds %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>applied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the unit does not hold %1 of the settings sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of the settings sent not checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent, not checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorvex::sim</name>
    <message>
        <source>--%1 needs a whole number of at least %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulated Quorvex unit on a pseudo-terminal. Prints the path of its serial end as the first line on stdout (and again after every comeback) and keeps a symbolic link to it.
REQ is a command body such as PARAMETER2 or STATUS; one ending in &quot;:&quot; such as SN: stands for every command that starts with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access password the unit expects (default qbxt). It shows in the process list; --password-file keeps it out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read the access password from the first line of FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause before each reply, in milliseconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send each reply in two halves with this pause between them, in milliseconds (the tool cuts chunks at 100 ms of silence).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give no reply to REQ (repeatable).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer REQ with TEXT instead (repeatable).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After N frames drop the line once, then offer a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause before the new line after a hang-up, in milliseconds (default 1000).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go at the pace of a serial line of this bit rate, such as 9600: replies arrive at its rate (ten bits a byte) in pieces of about 16 ms, frames are taken in no faster. Without it replies go at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send every byte heard back at once, as a loopback plug or an echoing adaptor does, before the reply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbolic link to the serial end (default %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print where the link goes without --link, and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give --password or --password-file, not both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--answer needs REQ=TEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal handlers: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
