/*
 * Carries the open document's name and modified mark through the project's preferences. Keeping
 * writes three values and restoring reads the same three; both sides use the same digest function,
 * so the stored hex text can be compared directly with one computed from the loaded images.
 */
#include "console/service/document_in_project.h"

#include "console/service/kestra_mem_api_qobject.h"
#include "include/prefs_query.h"

#include <QCryptographicHash>
#include <QVariant>

namespace {

QString digestOf(const QByteArray& images)
{
    return QString::fromLatin1(QCryptographicHash::hash(images, QCryptographicHash::Blake2b_256).toHex());
}

} // namespace

void keepDocumentIn(IPrefsQuery& preferences, KestraIMemAPIQObject& document, const QByteArray& images)
{
    preferences.PQ_setValue(Preference::DocumentName, document.getCurrentFileName());
    preferences.PQ_setValue(Preference::DocumentModified, document.isDocDirty());
    preferences.PQ_setValue(Preference::DocumentImages, digestOf(images));
}

void restoreDocumentFrom(const IPrefsQuery& preferences, KestraIMemAPIQObject& document,
                         const QByteArray& images)
{
    // The file may have gone since: the name stays, and the next save makes it anew.
    document.setCurrentFileName(preferences.PQ_value(Preference::DocumentName).toString());
    const QVariant digest = preferences.PQ_value(Preference::DocumentImages);
    // Without the validity test, a missing digest would read as empty text, differ from the
    // computed one and mark the document modified.
    const bool elsewhereEdited = digest.isValid() && digest.toString() != digestOf(images);
    document.setDocDirty(elsewhereEdited || preferences.PQ_value(Preference::DocumentModified).toBool());
}
