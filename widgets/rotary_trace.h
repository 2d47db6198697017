#pragma once

#include <QPointF>

#include <numbers>
#include <optional>

namespace widgets {

/// Follows a pointer that turns a knob's hand around its centre. The hand turns by as much as the pointer
/// does, but only while the pointer leads it. Angles are in radians, clockwise from straight up.
class RotaryTrace {
public:
    static constexpr double kSweepDegrees = 270;

    static constexpr double toRadians(double degrees)
    {
        return std::numbers::pi * degrees / kHalfTurnDegrees;
    }
    static constexpr double toDegrees(double radians)
    {
        return radians * kHalfTurnDegrees / std::numbers::pi;
    }

    /// To or from an angle that is counted anticlockwise from the right.
    static constexpr double convertAngle(double angle) { return std::numbers::pi / 2 - angle; }

    /// From 0 to pi.
    static double angleBetween(const QPointF& one, const QPointF& other);

    void start(const QPointF& centre, double angle, const QPointF& pointer);
    void follow(const QPointF& pointer);

    /// Of the hand.
    double angle() const { return m_angle; }

    /// Of a point as seen from the centre, which itself has none.
    std::optional<double> angleOf(const QPointF& point) const;

private:
    static constexpr double kHalfTurnDegrees = 180;

    QPointF pointAt(double angle, double distance) const;

    QPointF m_centre;
    QPointF m_last;
    double m_angle = 0;
};

} // namespace widgets
