#pragma once

#include "include/kestra_voice_data.h"
#include "include/mem_api.h"

#include <QCoreApplication>
#include <QWidget>

/// Null without a memory API, or when its device has no voices.
inline IKestraVoiceData* voiceDataOf(const IMemAPI* api)
{
    return api ? dynamic_cast<IKestraVoiceData*>(api->MAPI_qself()) : nullptr;
}

/// Translates a text that belongs to no one dialog.
inline QString sharedText(const char* text)
{
    return QCoreApplication::translate("@default", text);
}

inline QString messageCaption()
{
    return sharedText("Marlo Editor");
}

/// A new widget or layout with an object name. Its parent owns it.
template <class Object, class... Parent>
Object* makeNamed(const char* name, Parent*... parent)
{
    auto* const object = new Object(parent...);
    object->setObjectName(name);
    return object;
}

/// The same, for a form without layouts.
template <class Widget>
Widget* makePlaced(const char* name, QWidget* parent, const QRect& place)
{
    auto* const widget = makeNamed<Widget>(name, parent);
    widget->setGeometry(place);
    return widget;
}

/// Where the edit buffer's voice came from.
struct EditBufferVoice {
    explicit EditBufferVoice(IKestraVoiceData& voices)
    {
        voices.getEditBufferVoice(bank, voice, fromElsewhere);
    }

    short bank = -1;
    short voice = -1;
    bool fromElsewhere = true;
};
