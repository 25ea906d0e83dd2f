<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
</TS>
