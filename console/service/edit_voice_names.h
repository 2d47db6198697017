#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

class CSimpleNotifier;
class IMemAPI;
class QObject;

/// [GUI thread] The name of the edited voice of each type, watched character by character. A type that is
/// neither drum nor plug-in counts as normal.
class EditVoiceNames {
public:
    static constexpr int kTypeCount = 3;

    /// The receiver owns the notifiers, and gets their changes in the slot of their type. Only the first call
    /// does anything.
    void observe(IMemAPI& api, QObject& receiver, const std::array<const char*, kTypeCount>& members);

    /// Nothing until every character is observed.
    std::optional<QString> name(int type) const;
    void setName(int type, const QString& name);

private:
    const std::vector<CSimpleNotifier*>& charactersOf(int type) const;

    std::array<std::vector<CSimpleNotifier*>, kTypeCount> m_characters;
};
