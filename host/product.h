#pragma once

#include <QSize>

/// What hosts and captions call the editor.
inline constexpr const char* kEditorName = "Marlo (Multi)";

/// In the host's pixels, until the host moves the page.
inline constexpr QSize kDefaultEditorSize{996, 716};
