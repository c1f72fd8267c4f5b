<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo" sourcelanguage="en">
<context>
    <name>MainTexts</name>
    <message>
        <source>You can update the software.</source>
        <comment>hint</comment>
        <translation>Vi povas ĝisdatigi la programon.</translation>
    </message>
</context>
</TS>
