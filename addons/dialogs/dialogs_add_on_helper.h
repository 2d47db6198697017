#pragma once

#include <QObject>

#include <chrono>
#include <functional>

/// Does one thing after a delay and then deletes itself. Deleting it earlier calls that off.
class DialogsAddOnHelper final : public QObject {
    Q_OBJECT

public:
    DialogsAddOnHelper(QObject* parent, std::chrono::milliseconds delay, std::function<void()> action);

public slots:
    void performAction();

private:
    std::function<void()> m_action;
};
