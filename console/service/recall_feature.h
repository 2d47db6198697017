#pragma once

#include <QStringList>

#include <memory>
#include <vector>

class CSynthMemory;
class QObject;

/// One step of a total recall: a single bulk transfer in either direction.
class recall_feature {
public:
    explicit recall_feature(QString name)
        : m_name(std::move(name))
    {}
    virtual ~recall_feature() = default;

    /// Starts the transfer, whose engine reports to the receiver. `value` is that of a download's requests.
    virtual void run(CSynthMemory& memory, bool upload, QObject* receiver, int value) = 0;
    virtual QString name() const { return m_name; }

    /// May go out together with others, as one multiple bulk.
    virtual bool joinsGroup() const { return true; }

    /// True when that moved a group to another of its parts.
    virtual bool selectPart(int /*part*/) { return false; }
    virtual bool hasMoreParts() const { return false; }
    virtual bool isGroup() const { return false; }

private:
    QString m_name;
};

using RecallSteps = std::vector<std::unique_ptr<recall_feature>>;

/// The name of the step that transfers the current voice. No feature selects it.
inline constexpr QLatin1String kCurrentVoiceStep("Current");

/// The features that a host can choose from, by bit.
QStringList recallFeatureNames();

struct RecallPlan {
    RecallSteps steps;

    /// Of the features that the steps transfer; a group holds several.
    QStringList names;
};

/// A mask of 0 selects all. A bank that the definition files lack is left out.
RecallPlan planRecall(const CSynthMemory& memory, unsigned features, bool upload);
