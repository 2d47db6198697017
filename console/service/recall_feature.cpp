/*
 * Turns a host's feature mask into the ordered steps of a total recall. The mask becomes a list of
 * names, and each name picks its step from a freshly built set; the step is moved into the plan.
 * In an upload the bank steps are gathered into one composite step, which goes last. Running a
 * step only calls the matching transfer function of the memory, so pacing, time-outs and errors
 * are left to whoever runs the plan.
 */
#include "console/service/recall_feature.h"

#include "console/description/synth_memory.h"

namespace {

constexpr QLatin1String kMultiStep("Multi");
// Must match the name that the memory gives one of its banks, or a recall of everything transfers
// no bank.
constexpr QLatin1String kAllBanksStep("Normal User 1 + 2 + Drum User");

class recall_multi final : public recall_feature {
public:
    recall_multi()
        : recall_feature(kMultiStep)
    {}

    void run(CSynthMemory& memory, bool upload, QObject* receiver, int value) override
    {
        if (upload)
            memory.sendMultiBulk(receiver);
        else
            memory.requestMultiBulk(receiver, value);
    }

    bool joinsGroup() const override { return false; }
};

class recall_current_voice final : public recall_feature {
public:
    recall_current_voice()
        : recall_feature(kCurrentVoiceStep)
    {}

    void run(CSynthMemory& memory, bool upload, QObject* receiver, int value) override
    {
        if (upload)
            memory.sendCurrentVoice(receiver);
        else
            memory.requestCurrentVoiceBulk(receiver, value);
    }

    bool joinsGroup() const override { return false; }
};

class recall_voice_bank final : public recall_feature {
public:
    recall_voice_bank(QString name, int bank)
        : recall_feature(std::move(name))
        , m_bank(bank)
    {}

    void run(CSynthMemory& memory, bool upload, QObject* receiver, int value) override
    {
        if (upload)
            memory.sendUserVoiceBulk(m_bank, receiver);
        else
            memory.requestUserVoiceBulk(m_bank, receiver, value);
    }

private:
    int m_bank;
};

class recall_header final : public recall_feature {
public:
    recall_header()
        : recall_feature(QStringLiteral("multiple_header"))
    {}

    void run(CSynthMemory& memory, bool upload, QObject*, int) override
    {
        if (upload)
            memory.sendMultipleHeader();
    }
};

class recall_footer final : public recall_feature {
public:
    recall_footer()
        : recall_feature(QStringLiteral("multiple_footer"))
    {}

    void run(CSynthMemory& memory, bool upload, QObject* receiver, int) override
    {
        if (upload)
            memory.sendMultipleFooter(receiver);
    }
};

/// Uploads several banks as one multiple bulk. It goes by the name of its current part.
class recall_includefeature final : public recall_feature {
public:
    recall_includefeature()
        : recall_feature(QStringLiteral("multiple_includefeature"))
    {}

    // Has to be called before the group is run or asked for its name; progress starts at the first
    // part.
    void setParts(RecallSteps parts)
    {
        m_parts = std::move(parts);
        m_current = 0;
    }

    void run(CSynthMemory& memory, bool upload, QObject* receiver, int value) override
    {
        // A group exists for uploads only; planRecall builds none for a download.
        if (!upload)
            return;
        m_header.run(memory, upload, receiver, value);
        for (const auto& part : m_parts)
            part->run(memory, upload, receiver, value);
        m_footer.run(memory, upload, receiver, value);
    }

    QString name() const override
    {
        const auto* part = elementAt(m_parts, m_current);
        return part ? (*part)->name() : QString();
    }

    // True only on a change, so repeated progress within one part is not counted as a new part.
    bool selectPart(int part) override { return std::exchange(m_current, part) != part; }
    // The end of the last part is not yet the end of the group. With two parts, 0 and 1 are banks,
    // and only index 2 ends it; the name is then empty.
    bool hasMoreParts() const override { return m_current < std::ssize(m_parts); }
    bool isGroup() const override { return true; }

private:
    recall_header m_header;
    RecallSteps m_parts;
    recall_footer m_footer;
    int m_current = 0;
};

RecallSteps buildFeatures(const CSynthMemory& memory)
{
    RecallSteps all;
    all.push_back(std::make_unique<recall_multi>());
    all.push_back(std::make_unique<recall_current_voice>());
    // The index at which a bank is found is also the number its transfers use. The first index
    // without a name ends the search.
    for (int bank = 0; const auto name = memory.userBankName(bank); ++bank)
        all.push_back(std::make_unique<recall_voice_bank>(*name, bank));
    return all;
}

// Bits are taken from the lowest up, in the order of recallFeatureNames: a mask of 5 gives "Multi"
// and "Normal User 2". Bits beyond the last name are ignored. A mask of 0 asks for the combined
// bank in place of the three single ones.
QStringList selectedNames(unsigned features)
{
    if (features == 0)
        return {kMultiStep, kAllBanksStep};

    QStringList selected;
    for (const QString& name : recallFeatureNames()) {
        if ((features & 1U) != 0)
            selected.append(name);
        features >>= 1U;
    }
    return selected;
}

} // namespace

QStringList recallFeatureNames()
{
    return {kMultiStep, QStringLiteral("Normal User 1"), QStringLiteral("Normal User 2"),
            QStringLiteral("Drum User")};
}

RecallPlan planRecall(const CSynthMemory& memory, unsigned features, bool upload)
{
    RecallSteps available = buildFeatures(memory);
    RecallPlan plan;
    RecallSteps grouped;
    for (const QString& name : selectedNames(features)) {
        const auto step = std::ranges::find(available, name, &recall_feature::name);
        if (step == available.end())
            continue;
        RecallSteps& list = upload && (*step)->joinsGroup() ? grouped : plan.steps;
        list.push_back(std::move(*step));
        // The move left a null pointer behind, on which the next search would call name().
        available.erase(step);
        plan.names.append(name);
    }

    // An upload with mask 7 gives two steps, Multi and a group of two banks, but three names. A
    // single bank is wrapped in a group too.
    if (!grouped.empty()) {
        auto group = std::make_unique<recall_includefeature>();
        group->setParts(std::move(grouped));
        plan.steps.push_back(std::move(group));
    }
    return plan;
}
