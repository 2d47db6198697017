#pragma once

#include <QPointer>
#include <QWidget>

#include <map>

class IClientServices;

/// [GUI thread] The open dialogs of the expansion boards' native parameters, at most one for each model.
class NativeParamsDialogs {
public:
    /// Null forgets the dialog. A name that is no board's is ignored.
    void set(const QString& board, QWidget* dialog);
    bool anyOpen() const;

    /// Closes the first dialog of a board other than `kept`. Returns that of `kept` when it comes earlier.
    QWidget* closeFirstOther(const QString& kept, IClientServices* services);

private:
    std::map<QString, QPointer<QWidget>> m_dialogs{{"XB-KA", {}}, {"XB-KB", {}}, {"XB-KC", {}}, {"XB-KD", {}},
                                                   {"XB-KE", {}}, {"XB-KF", {}}, {"XB-KG", {}}};
};
