#include "console/service/document_in_project.h"

#include "console/service/kestra_mem_api_qobject.h"
#include "include/prefs_query.h"

#include <QVariant>

void keepDocumentIn(IPrefsQuery& preferences, KestraIMemAPIQObject& document)
{
    preferences.PQ_setValue(Preference::DocumentName, document.getCurrentFileName());
    preferences.PQ_setValue(Preference::DocumentModified, document.isDocDirty());
}

void restoreDocumentFrom(const IPrefsQuery& preferences, KestraIMemAPIQObject& document)
{
    // The file may have gone since: the name stays, and the next save makes it anew.
    document.setCurrentFileName(preferences.PQ_value(Preference::DocumentName).toString());
    document.setDocDirty(preferences.PQ_value(Preference::DocumentModified).toBool());
}
