#pragma once

#include <QByteArray>

#include <gtest/gtest.h>

/// A console template small enough to read, for the real multi and the simulated console.
///
/// Tree 0 has three groups of pages and serves the first part; tree 1 has the same format and serves every
/// other; tree 2 has two pages and no groups, and serves while the view lamp is lit.
inline QByteArray smallTemplate()
{
    const auto ids = [](const char* list, int count, int first) {
        QByteArray text = '[' + QByteArray(list) + "]\nSize=" + QByteArray::number(count) + '\n';
        for (int n = 0; n < count; ++n)
            text += QByteArray::number(n) + '=' + QByteArray::number(first + n, 16) + '\n';
        return text;
    };
    return ids("KeyIDList", 61, 0x18) + ids("FaderIDList", 9, 0) + ids("EncoderIDList", 8, 0) + R"(
[Support]
Size=2
0=Other
1=Corv
[InitItem]
Standalone=Start
[Start]
Size=1
0=3,90417F
[BankGroup]
Size=2
[LcdAddrStruct]
Size=8
0=00,40
1=07,47
2=0E,4E
3=15,55
4=1C,5C
5=23,63
6=2A,6A
7=31,71
[FaderMasterValueDisplay]
MidiFormat=0
Size=1
0=000000
[FaderValueDisplay]
MidiFormat=0
Size=2
0=37000E 37080E
1=37010E,37090E
[DisplayTime]
Time=300
[KeyOnJump]
Size=3
0=-1,30,-1,0-1-2
1=0,31,44,2-1
2=-1,32,-1,9-0-0
[KnobCombination]
Size=3
0=18,0
1=19,1
2=20,2
[InvalidChar]
Size=1
0=1,---
[InitDispWindowTree]
Size=1
0=0-0-0
[DispStyleList]
Size=1
0=OffOn
[OffOn]
ParamSize=1
Size=3
0=0,off
1=1,never
2=1,on
[BitMaskPattern]
Size=1
0=1,0C
[WindowFormat]
Size=3
0=0
1=1
2=2
[WindowList]
Size=3
0=0,Levels
1=1,Details
2=2,Unformatted
[WindowTreeList]
Size=3
0=1,Groups,1,0,0,0
1=2,Groups,1,0,-1,-1
2=0,Pair,0,1,-1,-1
[Groups]
Size=3
0=Single
1=Triple
2=Pair
[Single]
Size=1
0=Details
[Triple]
Size=3
DispShiftNum=1
0=Details
1=Levels
2=Details
[Pair]
Size=2
0=Levels
1=Details
[Levels]
MidiFormat=0
SendMsg1Size=1
SendMsg2Size=1
0=3,90547F
0=3,905400
[DispModeValue]
ConstantSize=1
VariableSize=2
0=-1,0,Part level
0=0,0,0,0,1,37000E,0,-1,-1,0
1=1,0,0,0,1,37080E,0,-1,-1,0
[DispModeName]
ConstantSize=0
VariableSize=1
0=-1,0,0,0,1,37000E,0,-1,-1,1,Own
[Details]
MidiFormat=0
SendMsg1Size=0
SendMsg2Size=0
ConstantStr=1,The details
ParamSize=2
0=0,0,0,1,37000E,0,-1,-1,1,Level
1=1,1,1,2,370012,0,0,0,1,Masked
)";
}

/// The text with its one occurrence of `from` replaced.
inline QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    EXPECT_EQ(text.count(from), 1) << from.constData();
    return text.replace(from, to);
}
