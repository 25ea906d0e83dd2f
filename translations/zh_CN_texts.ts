<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>quorvex::window::AlarmTextsDialog</name>
    <message>
        <source>Alarm source</source>
        <translation>报警源</translation>
    </message>
    <message>
        <source>SMS text</source>
        <translation>短信内容</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>Cannot be sent</source>
        <translation>不能发送</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>%1 (supply low)</source>
        <translation>%1（电源欠压）</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>（未知）</translation>
    </message>
    <message>
        <source>Alarm SMS texts</source>
        <translation>报警短信内容</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Read all</source>
        <translation>全部读取</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Send all</source>
        <translation>全部发送</translation>
    </message>
    <message>
        <source>Read the selected text from the unit</source>
        <translation>从设备读取所选的报警短信内容</translation>
    </message>
    <message>
        <source>Read every text from the unit</source>
        <translation>从设备读取全部报警短信内容</translation>
    </message>
    <message>
        <source>Send the selected text to the unit, then check that it holds it</source>
        <translation>将所选的报警短信内容发送到设备，然后核对设备中是否已保存</translation>
    </message>
    <message>
        <source>Send every known text to the unit, then check that it holds them</source>
        <translation>将全部已知的报警短信内容发送到设备，然后核对设备中是否已保存</translation>
    </message>
    <message>
        <source>Alarm SMS texts...</source>
        <translation>报警短信内容...</translation>
    </message>
    <message>
        <source>The SMS text is %1 bytes long; the unit takes at most %2</source>
        <translation>短信内容长 %1 字节，设备最多接受 %2 字节</translation>
    </message>
    <message>
        <source>reading...</source>
        <translation>正在读取...</translation>
    </message>
    <message>
        <source>read from the unit</source>
        <translation>已从设备读取</translation>
    </message>
    <message>
        <source>not read whole; the text is as it was</source>
        <translation>未完整读取，内容保持不变</translation>
    </message>
    <message>
        <source>no reply; the text is as it was</source>
        <translation>无应答，内容保持不变</translation>
    </message>
    <message>
        <source>not read; the text is as it was</source>
        <translation>未读取，内容保持不变</translation>
    </message>
    <message>
        <source>sending...</source>
        <translation>正在发送...</translation>
    </message>
    <message>
        <source>held: the unit holds it</source>
        <translation>已保存：设备中已保存此内容</translation>
    </message>
    <message>
        <source>not held: the unit holds &quot;%1&quot;</source>
        <translation>未保存：设备中为“%1”</translation>
    </message>
    <message>
        <source>sent, not checked</source>
        <translation>已发送，未核对</translation>
    </message>
    <message>
        <source>refused: the unit said &apos;%1&apos;</source>
        <translation>被拒绝：设备应答“%1”</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>未发送</translation>
    </message>
    <message>
        <source>%1: the text is unknown; read it from the unit, or type it.</source>
        <translation>%1：内容未知，请从设备读取或直接输入。</translation>
    </message>
    <message>
        <source>Another run has the line; nothing was read.</source>
        <translation>另一项操作正在占用串口，未读取任何内容。</translation>
    </message>
    <message>
        <source>Nothing was sent: %1: %2</source>
        <translation>未发送任何内容：%1：%2</translation>
    </message>
    <message>
        <source>Another run has the line; nothing was sent.</source>
        <translation>另一项操作正在占用串口，未发送任何内容。</translation>
    </message>
    <message>
        <source>Texts read whole: %1 of %2.</source>
        <translation>已完整读取 %1 条，共 %2 条。</translation>
    </message>
    <message>
        <source>The unit refused %1; nothing more was sent.</source>
        <translation>设备拒绝了 %1，其余内容未发送。</translation>
    </message>
    <message>
        <source>Sending ended early: %1 of %2 sent, not checked.</source>
        <translation>发送提前结束：已发送 %1 条，共 %2 条，未核对。</translation>
    </message>
    <message>
        <source>Checking what the unit holds...</source>
        <translation>正在核对设备中保存的内容...</translation>
    </message>
    <message>
        <source>Sent, not checked.</source>
        <translation>已发送，未核对。</translation>
    </message>
    <message>
        <source>Texts the unit holds: %1 of %2 sent.</source>
        <translation>设备中已保存 %1 条，共发送 %2 条。</translation>
    </message>
</context>
</TS>
