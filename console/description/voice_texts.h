#pragma once

#include "console/description/prm_ctrl.h"

/// The rows of a voice's header template.
enum class VoiceRow { Name = 0, Number = 1, Category = 2 };

/// Nothing when the map has no such voice.
inline std::optional<QString> voiceRowText(const CPrmCtrl& map, int category, int voice, VoiceRow row)
{
    const auto info = map.categoryInfo(category);
    if (!info || voice < 0 || voice >= info->voiceCount)
        return std::nullopt;
    return map.libHeaderText(info->voiceType, category, static_cast<int>(row), voice);
}

/// Number, category and name, each followed by a blank.
inline std::optional<QString> voiceListText(const CPrmCtrl& map, int category, int voice)
{
    QString line;
    for (const VoiceRow row : {VoiceRow::Number, VoiceRow::Category, VoiceRow::Name}) {
        const auto text = voiceRowText(map, category, voice, row);
        if (!text)
            return std::nullopt;
        line += *text + u' ';
    }
    return line;
}
