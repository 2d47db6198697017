#pragma once

#include "addons/common/panel/part_voice.h"
#include "addons/mixer/mixer_strip.h"

class CHotspotLabel;
class CPixmapSwitcher;
class QLabel;

/// One part's column of the mixer. Its addresses leave the part open; a layer binds them.
class ChannelStrip : public MixerStrip {
    Q_OBJECT

public:
    explicit ChannelStrip(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});

    /// From 0; precedes `connectMemAPI`.
    void setPartIndex(int part) { m_part = part; }

    CPixmapSwitcher* header() const { return m_header; }
    QLabel* partNumberLabel() const { return m_partNumber; }

    /// Wider than the strip. It may be given a parent that lives as long as the strip, and is still written.
    CHotspotLabel* voiceNameLabel() const { return m_voiceName; }

public slots:
    void openDetail() override { emit openPartDetail(m_part); }

    /// Shows the part's voice from now on. Null is only stored.
    virtual void connectMemAPI(IMemAPI* api);

    virtual void voicesChanged(int);
    virtual void openVoice() { emit openVoiceDialog(m_part); }
    void languageChange() override;

signals:
    void openPartDetail(int part);
    void openVoiceDialog(int part);

private:
    void buildHeader(QWidget* background);
    CHotspotLabel* makeVoiceLabel(const char* name, const QRect& area);

    CPixmapSwitcher* m_header = nullptr;
    QLabel* m_partNumber = nullptr;
    CHotspotLabel* m_category = nullptr;
    CHotspotLabel* m_voiceName = nullptr;
    PartVoice m_voice;
    int m_part = 0;
};

using ChannelStripEx = FixedLanguage<ChannelStrip>;
