#pragma once

#include "include/settings_keys.h"

#include <QFile>
#include <QSettings>

/// The user's settings. Make one where it is needed, on any thread; it writes when it goes.
class EditorSettings : public QSettings {
public:
    EditorSettings()
        : QSettings(QFile::decodeName(settings::file().c_str()), IniFormat)
    {}
};
