#pragma once

#include "memapi/simple_notifier.h"

#include <array>
#include <memory>

/// Watches the voice that one part plays: its program number and both bytes of its bank.
class PartVoice {
public:
    /// Has the receiver's slot `voicesChanged(int)` called at every write of the three, changed or not, and
    /// already during this call. The notifiers become its children, so a layer applied to it moves them too.
    void watch(IMemAPI& api, QObject& receiver, int part);

    /// The texts need this.
    bool isWatching() const;

    // Each is empty for a bank that is not listed.
    QString name() const;
    QString shortBankName() const;
    QString category() const;

private:
    enum Parameter { Program, BankLsb, BankMsb, ParameterCount };

    QString text(Parameter parameter, int kind) const;

    std::array<std::unique_ptr<CSimpleNotifier>, ParameterCount> m_notifiers;
};
