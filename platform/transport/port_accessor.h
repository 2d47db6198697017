#pragma once

#include "platform/interface.h"

#include <QMap>
#include <QString>
#include <QUuid>

/// From port id to port text, which is the host's handle in decimal, ";" and the port's name.
using TSystemMIDIMap = QMap<QUuid, QString>;

/// The ports that a proxy could be bound to; reached from it by `dynamic_cast`. Any thread may call.
class KV_INTERFACE IMIDIPortAccessor {
public:
    virtual ~IMIDIPortAccessor() = default;

    /// Needs the whole port text. Null when no port has it.
    virtual QUuid portIdByName(const QString& text, bool output) const = 0;

    /// The port text of an input, else of an output, else "<unknown port name>".
    virtual QString portName(const QUuid& id) const = 0;

    virtual int portCount(bool output) const = 0;

    /// A copy, because the ports can change at any moment.
    virtual TSystemMIDIMap portMap(bool output) const = 0;
};
