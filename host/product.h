#pragma once

#include <QSize>

/// What hosts and captions call the editor.
inline constexpr const char* kEditorName = "Marlo (Multi)";

/// In Qt's pixels, which the panels are laid out in; the host is told it in its own, until it moves the page.
inline constexpr QSize kDefaultEditorSize{996, 716};
