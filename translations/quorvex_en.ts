<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>quorvex::cli</name>
    <message numerus="yes">
        <location filename="../src/cli/verify_command.cpp" line="+57"/>
        <source>%n setting(s) differ(s)</source>
        <translation>
            <numerusform>%n setting differs</numerusform>
            <numerusform>%n settings differ</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvex::form::InputRules</name>
    <message numerus="yes">
        <location filename="../src/form/input_rules.cpp" line="+92"/>
        <source>%n digit(s)</source>
        <translation>
            <numerusform>%n digit</numerusform>
            <numerusform>%n digits</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvex::profile::Compare</name>
    <message numerus="yes">
        <location filename="../src/profile/compare.cpp" line="+87"/>
        <source>%n setting(s) differ(s)</source>
        <translation>
            <numerusform>%n setting differs</numerusform>
            <numerusform>%n settings differ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>; %n was/were not read from the unit</source>
        <translation>
            <numerusform>; %n was not read from the unit</numerusform>
            <numerusform>; %n were not read from the unit</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvex::profile::SendAll</name>
    <message numerus="yes">
        <location filename="../src/profile/send_all_sequencer.cpp" line="+17"/>
        <source>%n command(s)</source>
        <translation>
            <numerusform>%n command</numerusform>
            <numerusform>%n commands</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvex::session::HeldPresses</name>
    <message numerus="yes">
        <location filename="../src/session/held_presses.cpp" line="+41"/>
        <source>%n press(es) follow(s) when %1 ends</source>
        <translation>
            <numerusform>%n press follows when %1 ends</numerusform>
            <numerusform>%n presses follow when %1 ends</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvex::window::TGX26AA</name>
    <message numerus="yes">
        <location filename="../src/window/tools_menu.cpp" line="+34"/>
        <source>%n command(s) sent</source>
        <translation>
            <numerusform>%n command sent</numerusform>
            <numerusform>%n commands sent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+326"/>
        <source>%n setting(s) not held</source>
        <translation>
            <numerusform>%n setting not held</numerusform>
            <numerusform>%n settings not held</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n alarm text(s) not checked</source>
        <translation>
            <numerusform>%n alarm text not checked</numerusform>
            <numerusform>%n alarm texts not checked</numerusform>
        </translation>
    </message>
</context>
</TS>
