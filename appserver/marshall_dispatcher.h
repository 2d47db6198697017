#pragma once

#include <QObject>

#include <memory>

class TMarshallEvent;

/// Runs the marshalled calls on the GUI thread. There is one for each application, and it goes with it.
class CMarshallDispatcher : public QObject {
public:
    /// [any thread] Makes the dispatcher of the running application unless it has one.
    static void provide();

    /// [any thread]
    static QObject* current();

    /// [any thread] False without a dispatcher.
    static bool post(std::unique_ptr<TMarshallEvent> call);

    bool event(QEvent* event) override;

private:
    static void destroy();
};
