#pragma once

#include "console/description/copy_prm_info.h"

class CPrmCtrl;

/// A rule that keeps the members of a group, such as the parts, consistent with each other.
struct SPECIAL_PRM_DATA {
    /// A flag may be set only on members that have the same key.
    static constexpr int kExclusiveFlag = 100;

    struct Member {
        PRM_ADDRESS flag;
        PRM_ADDRESS key;
    };

    int functionType = 0;
    std::vector<Member> members;
};

/// Repeats in the map's image what the instrument does by itself when certain parameters change.
class KVCONSOLE_EXPORT CSpecialPrmInfo {
public:
    /// The map outlives this object.
    void attachMap(CPrmCtrl& map) { m_map = &map; }

    /// False only when the file cannot be read. A faulty function is left out. Each row of a function is
    /// repeated, and all of them join one group.
    bool load(const QString& path);
    void clear() { m_functions.clear(); }

    /// [map's lock] True when a flag was cleared. It is marked as changed and not sent.
    bool onParameterChanged(int type, const Address& address);

private:
    using Member = SPECIAL_PRM_DATA::Member;

    bool keepFlagExclusive(const SPECIAL_PRM_DATA& function, const Member& changed, bool keyChanged);
    std::uint8_t* firstByte(const PRM_ADDRESS& parameter) const;
    bool isFlagged(const Member& member) const;
    void clearFlag(const Member& member);

    CPrmCtrl* m_map = nullptr;
    std::vector<SPECIAL_PRM_DATA> m_functions;
};
