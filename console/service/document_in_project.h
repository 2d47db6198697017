#pragma once

class IPrefsQuery;
class KestraIMemAPIQObject;
class QByteArray;

// The open document's name and its modified mark travel in the project as preferences, with a digest of the
// images that the project carries. A project without them opens an untitled, unmodified document, and an
// editor that does not know them keeps them as it keeps any preference, even where it saves other images
// beside them: the digest then differs, and the document counts as modified.

/// [GUI thread, as every save of the project] Before the preferences are written, with the images that follow
/// them.
void keepDocumentIn(IPrefsQuery& preferences, KestraIMemAPIQObject& document, const QByteArray& images);

/// [GUI thread] Once the whole project has been loaded, with the images as they were read.
void restoreDocumentFrom(const IPrefsQuery& preferences, KestraIMemAPIQObject& document,
                         const QByteArray& images);
