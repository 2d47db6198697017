#pragma once

#include "console/description/conversions.h"
#include "console/description/plug_in_board_blk.h"
#include "console/description/prm_ctrl.h"
#include "console/description/vce_mem.h"
#include "tests/console/description/snippet_test.h"
#include "tests/support/printers.h"

/// A multi map whose parameters are all single bytes: a name at 36 00 00, its twin at 38 00 00 and sixteen
/// parts. Category 0 is the name and all parts; tests bring any other.
class PlainMapTest : public SnippetTest {
protected:
    static constexpr int kNameLength = 10;
    static constexpr int kPartLength = 4;
    static constexpr int kParts = 16;

    /// `attributes` is a parameter line from its minimum on.
    static QString block(const QString& name, int high, int length, int instances, const QString& attributes)
    {
        const QString last = hex(instances - 1);
        QString text = QString("[%1]\nName=%1\nMemSize=%2\nmidi=0\nadrsInfoSize=1\nBlkPrmSize=%3\nsize=%3\n"
                               "info0=%4,%5,000000,00%6,%3\n")
                           .arg(name, QString::number(length * instances), QString::number(length),
                                hex(high) + "0000", hex(high) + last + "7F", last + "00");
        for (int low = 0; low < length; ++low)
            text += QString("%1=%2,0,%1,1,%3\n").arg(low).arg(hex(high) + "00" + hex(low), attributes);
        return text;
    }

    /// A voice is the name and the first parts. Of a key given twice the first counts, so `keys` overrule.
    static QString category(const QString& keys, int parts)
    {
        QString text =
            keys + "\ncurrent=0\nname=Bank\nvoice_name_adrs=0,360000,10,0\nvoice_cate_adrs=0,360000,0,0\n"
            + QString("voice_num=1\ntemplate=0\nedit=1\nsize=%1\n0=0,360000\n").arg(parts + 1);
        for (int part = 0; part < parts; ++part)
            text += QString("%1=0,37%2\n").arg(part + 1).arg(hex(part) + "00");
        return text;
    }

    /// Sections of `first` take the place of the usual ones of the same name. Once for each test.
    bool open(QStringList categories = {}, const QString& first = {})
    {
        categories.prepend(category({}, kParts));
        QString text = first + kFormatSections + "[block_list]\nsize=3\n0=Title\n1=Part\n2=Twin\n"
                       + block("Title", 0x36, kNameLength, 1, "20,7F,41,5,0,-1,Letter")
                       + block("Part", 0x37, kPartLength, kParts, "00,7F,00,5,0,-1,Level")
                       + block("Twin", 0x38, kNameLength, 1, "20,7F,20,5,0,-1,Letter")
                       + "[common_info]\nedit_mode=0\n[bulk_req_list]\ntime_out=0\nReqWaitTime=0\nsize=0\n";
        for (const char* list : {"LibHdrTplList", "InitLinkList", "Init adrs", "Init data", "InitDataMapList",
                                 "bank_block_adrs_list", "header", "hooter", "bulk_out_list",
                                 "bulk_out_item_list", "bulk_out_current_list", "EditBuffSelPrmChngList",
                                 "DispStyleList", "AssignStyleList", "AssignStyleDataList"})
            text += QString("[%1]\nsize=0\n").arg(list);

        QString list = QString("[voice_memory_category]\nsize=%1\n").arg(categories.size());
        for (int index = 0; index < categories.size(); ++index) {
            list += QString("%1=Category%1\n").arg(index);
            text += QString("[Category%1]\n").arg(index) + categories[index];
        }
        m_folder.write("KVEDITOR/Marlo/QuillonMARLO.tpm", (text + list).toStdString());
        return reopen();
    }

    bool reopen() { return m_map.open(CPrmCtrl::Kind::Multi, m_folder.file({})); }

    int value(const Address& address) const { return m_map.readParamBytes(0, address).value().at(0); }
    void write(const Address& address, int value) { m_map.writeParam(0, address, valueToBytes(value, 1)); }

    CPrmCtrl m_map;
    CVceMem& m_voices = m_map.voiceMemory();

private:
    static QString hex(int byte) { return QString::asprintf("%02X", byte); }
};
