#pragma once

class IPrefsQuery;
class KestraIMemAPIQObject;

// The open document's name and its modified mark travel in the project as two of its preferences. A project
// without them opens an untitled, unmodified document, and an editor that does not know them keeps them as it
// keeps any preference.

/// Before the preferences are written.
void keepDocumentIn(IPrefsQuery& preferences, KestraIMemAPIQObject& document);

/// [GUI thread] Once the whole project has been loaded.
void restoreDocumentFrom(const IPrefsQuery& preferences, KestraIMemAPIQObject& document);
