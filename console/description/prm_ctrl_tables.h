#pragma once

#include "console/description/copy_blk_info.h"
#include "console/description/hdr.h"
#include "console/description/plug_in_board_blk.h"
#include "console/description/prm_ctrl.h"
#include "console/description/special_prm_info.h"
#include "console/description/vce_mem.h"
#include "console/service/bulk.h"

/// What a map loads from its definition file. Only the map's own sources include this.
struct CPrmCtrl::Tables {
    explicit Tables(CPrmCtrl& map);
    void clear();

    CHdr headers;
    CMidiFormat formats;
    CPlugInBoardBlk boards;
    CEditorBlk blocks;
    CBlkAdrs blockAddresses;
    CVceMem voices;
    CBulk bulk;
    CAsgnStyle assignStyles;
    CCopyBlkInfo memoryDescriptions;
    CCopyPrmInfo copyRules;
    CSpecialPrmInfo specialFunctions;
};
