#pragma once

#include "memapi/simple_notifier.h"

#include <optional>

/// A notifier that keeps what it reads within a range, steps through that range, and can be cut off from the
/// memory for a while.
class KVMEMAPI_EXPORT CValueRangeProxy : public CSimpleNotifier {
    Q_OBJECT

public:
    explicit CValueRangeProxy(QObject* parent = nullptr, const char* name = nullptr);
    ~CValueRangeProxy() override;

    int clipWithinRange(int value) const override;
    bool inActiveMode() const override { return m_active; }

    /// Also takes the range that the parameter has in part 0, unless `setRange` has fixed one.
    void connectMemAPI() override;

public slots:
    /// While inactive the proxy neither reads nor writes, but still signals a value that it is given.
    void enableActiveMode() { m_active = true; }
    void disableActiveMode() { m_active = false; }

    void incValue();
    void decValue();

    /// `end` is one above the highest value.
    void setRange(int lowest, int end);

private:
    std::optional<int> valueToStepFrom() const;

    int m_minimum = 0;
    int m_maximum = 0;
    bool m_active = true;
    bool m_rangeFixed = false;
};
