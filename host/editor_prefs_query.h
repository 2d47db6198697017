/*
 * Declares the store behind an editor's preferences, which combines fixed defaults with values
 * that can be changed from several threads.
 */
#pragma once

#include "include/prefs_query.h"

#include <QVariant>

#include <map>
#include <mutex>

class CompIHxInitialise;

/// The preferences of one editor, which are saved in the host's project.
class EditorIPrefsQuery final : public IPrefsQuery {
public:
    explicit EditorIPrefsQuery(CompIHxInitialise& owner);

    QVariant PQ_value(int id) const override;
    QUuid PQ_portId(bool output) const override;
    HRESULT PQ_setValue(int id, const QVariant& value) override;
    HRESULT PQ_hostObject(void** out) override;
    HRESULT PQ_save(QDataStream& stream) override;
    HRESULT PQ_load(QDataStream& stream) override;
    HRESULT PQ_saveLayout(QDataStream* stream) override;
    HRESULT PQ_loadLayout(QDataStream* stream) override;

private:
    using Values = std::map<int, QVariant>;

    // Held by reference, so the owner must outlive this object.
    CompIHxInitialise& m_owner;
    // Never changes after construction.
    const Values m_defaults;
    mutable std::mutex m_mutex;
    // Holds just what was set or loaded; guarded by `m_mutex`.
    Values m_values;
};
