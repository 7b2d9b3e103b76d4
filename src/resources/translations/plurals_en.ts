<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>arecord_settings_widget</name>
    <message numerus="yes">
        <source>%n quoted cell(s) ran over a line end and did not close within %1 bytes, the first in row &quot;%2&quot;, column %3: their quote was read as written, their lines as rows.</source>
        <translation>
            <numerusform>%n quoted cell ran over a line end and did not close within %1 bytes, in row &quot;%2&quot;, column %3: its quote was read as written, its lines as rows.</numerusform>
            <numerusform>%n quoted cells ran over a line end and did not close within %1 bytes, the first in row &quot;%2&quot;, column %3: their quote was read as written, their lines as rows.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cell(s) could not be read, the first in row &quot;%1&quot;, column %2.</source>
        <translation>
            <numerusform>%n cell could not be read, in row &quot;%1&quot;, column %2.</numerusform>
            <numerusform>%n cells could not be read, the first in row &quot;%1&quot;, column %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) were not understood, the first &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n row was not understood: &quot;%1&quot;.</numerusform>
            <numerusform>%n rows were not understood, the first &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description(s) were longer than %1 and were cut.</source>
        <translation>
            <numerusform>%n description was longer than %1 and was cut.</numerusform>
            <numerusform>%n descriptions were longer than %1 and were cut.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description(s) held zero characters: they are now blanks.</source>
        <translation>
            <numerusform>%n description held at least one zero character: each is now a blank.</numerusform>
            <numerusform>%n descriptions held zero characters: they are now blanks.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scene(s) had all times 0: their duration is now 1 s.</source>
        <translation>
            <numerusform>%n scene had all times 0: its duration is now 1 s.</numerusform>
            <numerusform>%n scenes had all times 0: their duration is now 1 s.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description(s) held &quot;;&quot;, line breaks or zero characters, which a sheet cannot carry: they were written with &quot;,&quot; for each &quot;;&quot; and a blank for each of the others.</source>
        <translation>
            <numerusform>%n description held &quot;;&quot;, line breaks or zero characters, which a sheet cannot carry: it was written with &quot;,&quot; for each &quot;;&quot; and a blank for each of the others.</numerusform>
            <numerusform>%n descriptions held &quot;;&quot;, line breaks or zero characters, which a sheet cannot carry: they were written with &quot;,&quot; for each &quot;;&quot; and a blank for each of the others.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description(s) are longer than %1: an import of this sheet will cut them.</source>
        <translation>
            <numerusform>%n description is longer than %1: an import of this sheet will cut it.</numerusform>
            <numerusform>%n descriptions are longer than %1: an import of this sheet will cut them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scene(s) imported!</source>
        <translation>
            <numerusform>%n scene imported!</numerusform>
            <numerusform>%n scenes imported!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n column(s) went to a scene that another column had already filled: the later one was kept.</source>
        <translation>
            <numerusform>%n column went to a scene that another column had already filled: the later one was kept.</numerusform>
            <numerusform>%n columns went to a scene that another column had already filled: each time the later one was kept.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scene(s) exported!</source>
        <translation>
            <numerusform>%n scene exported!</numerusform>
            <numerusform>%n scenes exported!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mask(s) imported!</source>
        <translation>
            <numerusform>%n mask imported!</numerusform>
            <numerusform>%n masks imported!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n column(s) went to a mask that another column had already filled: the later one was kept.</source>
        <translation>
            <numerusform>%n column went to a mask that another column had already filled: the later one was kept.</numerusform>
            <numerusform>%n columns went to a mask that another column had already filled: each time the later one was kept.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mask(s) exported!</source>
        <translation>
            <numerusform>%n mask exported!</numerusform>
            <numerusform>%n masks exported!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description(s) held characters this system&apos;s encoding cannot write: they were written with a stand-in character in their place.</source>
        <translation>
            <numerusform>%n description held characters this system&apos;s encoding cannot write: it was written with a stand-in character in their place.</numerusform>
            <numerusform>%n descriptions held characters this system&apos;s encoding cannot write: they were written with a stand-in character in their place.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <comment>the most a description of a sheet holds</comment>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>aseq_conf_widget</name>
    <message numerus="yes">
        <source>%n day(s) </source>
        <translation>
            <numerusform>%n day </numerusform>
            <numerusform>%n days </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>descriptionBox</name>
    <message numerus="yes">
        <source>This description is %n character(s) long, more than the %1 a line can show. It is kept whole and cannot be edited here.</source>
        <translation>
            <numerusform>This description is %n character long, more than the %1 a line can show. It is kept whole and cannot be edited here.</numerusform>
            <numerusform>This description is %n characters long, more than the %1 a line can show. It is kept whole and cannot be edited here.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A description typed here holds at most %n character(s); what went beyond was left out.</source>
        <translation>
            <numerusform>A description typed here holds at most %n character; what went beyond was left out.</numerusform>
            <numerusform>A description typed here holds at most %n characters; what went beyond was left out.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>eventTable</name>
    <message numerus="yes">
        <source>Event actions limit exceeded!
The events hold %n actions; the limit is %1.</source>
        <translation>
            <numerusform>Event actions limit exceeded!
The events hold %n action; the limit is %1.</numerusform>
            <numerusform>Event actions limit exceeded!
The events hold %n actions; the limit is %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kv310_controller_class</name>
    <message numerus="yes">
        <source>%n bytes</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n text(s) held zero characters: they were written as blanks.</source>
        <translation>
            <numerusform>%n text held zero characters: they were written as blanks.</numerusform>
            <numerusform>%n texts held zero characters: they were written as blanks.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>programTable</name>
    <message numerus="yes">
        <source>The programs hold %n steps; the limit is %1.</source>
        <translation>
            <numerusform>The programs hold %n step; the limit is %1.</numerusform>
            <numerusform>The programs hold %n steps; the limit is %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>v_project</name>
    <message numerus="yes">
        <source>Removed %n groups generated by active scenes!</source>
        <translation>
            <numerusform>Removed %n group generated by active scenes!</numerusform>
            <numerusform>Removed %n groups generated by active scenes!</numerusform>
        </translation>
    </message>
</context>
</TS>
