#pragma once

#include "memapi/simple_notifier.h"

#include <vector>

/// A notifier that observes its parameter in a run of consecutive parts, starting at its own. It still reads
/// only its own part, so a change in another is signalled only with `alwaysUpdate`.
class KVMEMAPI_EXPORT CSimpleNotifierRange : public CSimpleNotifier {
    Q_OBJECT

public:
    explicit CSimpleNotifierRange(QObject* parent = nullptr, const char* name = nullptr,
                                  int channelCount = 1);
    ~CSimpleNotifierRange() override;

    void connectMemAPI() override;
    void disconnectMemAPI() override;

public slots:
    /// Takes effect at the next connection.
    void setChannelCount(int chCount) { m_channelCount = chCount; }

private:
    int m_channelCount;
    std::vector<unsigned> m_registeredKeys;
};
