/*
 * Ties a widget to a memory address and records the values it is told to show. A process call
 * passes beginProcess, evaluates the raw data, stores the clamped value and then runs the optional
 * callback.
 */
#pragma once

#include "memapi/mem_proxy.h"

#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace test {

/// The least bound widget: it keeps the values that it was asked to show.
class Probe : public QWidget, public TMemProxy {
    Q_OBJECT

public:
    static constexpr int kMaximum = 100;

    explicit Probe(const QString& address = {}, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        TMemProxy::setNamedAddress(address);
    }

    ~Probe() override { detachFromMemAPI(); }

    void connectMemAPI() override
    {
        registerWithMemAPI();
        emit connected();
    }

    bool disableAutoHide() const override { return neverHides; }

    std::vector<int> shown;
    Q_UINT32 lastExtra = 0;
    bool neverHides = false;
    std::function<void()> afterShowing;

public slots:
    void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) override
    {
        if (!beginProcess())
            return;
        lastExtra = extra;
        show(evaluate(rawData, operation));
        // The callable is copied first, so it survives even if the action replaces afterShowing or
        // deletes the probe. No member is touched after the call.
        if (const auto action = afterShowing)
            action();
    }

signals:
    void connected();

private:
    void show(Outcome outcome)
    {
        const TMemSilentHelper silent(silentCounter(), outcome.effect);
        // Only the upper end is clamped: 300 is stored as 100, while a negative value passes
        // unchanged.
        const int value = std::min(outcome.value, kMaximum);
        shown.push_back(value);
        if (!isSilent())
            writeToMemory(value);
    }
};

} // namespace test
