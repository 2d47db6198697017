#pragma once

#include <QStringList>

#include <vector>

struct PLUG_VOICE_LSB {
    int lsb = 0;
    QStringList names; ///< One for each of the 128 programs.
};

struct PLUG_VOICE_MSB {
    int msb = 0;
    std::vector<PLUG_VOICE_LSB> banks;
};

/// The voice file of an expansion board. For use inside `tryLoad`.
std::vector<PLUG_VOICE_MSB> readBoardVoices(const QString& path);
