/*
 * Turns the path of a pointer into the clamped angle of a hand. A caller gives the centre, the
 * hand and the pointer to start, then each later pointer to follow. That compares it with m_last,
 * and the signs of two cross products tell which way it went and whether it still trails the hand.
 */
#include "widgets/rotary_trace.h"

#include <algorithm>
#include <cmath>

namespace widgets {
namespace {

using std::numbers::pi;

constexpr double kSweepEnd = RotaryTrace::toRadians(RotaryTrace::kSweepDegrees / 2);
constexpr double kLargestTurn = 3 * pi / 4;
constexpr double kFarAway = 999.9;
constexpr double kTolerance = 1e-6;

double cross(const QPointF& one, const QPointF& other)
{
    return one.x() * other.y() - one.y() * other.x();
}

/// Where the segments p1-p2 and p3-p4 meet.
std::optional<QPointF> intersection(const QPointF& p1, const QPointF& p2, const QPointF& p3,
                                    const QPointF& p4)
{
    const double side1 = cross(p4 - p3, p1 - p3);
    const double side2 = cross(p4 - p3, p2 - p3);
    const double side3 = cross(p2 - p1, p3 - p1);
    const double side4 = cross(p2 - p1, p4 - p1);
    if (side3 * side4 > kTolerance || side1 * side2 > kTolerance || side1 == side2)
        return std::nullopt;
    // The sides of p1 and p2 differ in sign here, and their sizes give the share of the way: 1 and
    // -3 meet a quarter of the way from p1 to p2.
    return p1 + (p2 - p1) * side1 / (side1 - side2);
}

} // namespace

double RotaryTrace::angleBetween(const QPointF& one, const QPointF& other)
{
    const double difference = std::abs(std::atan2(one.y(), one.x()) - std::atan2(other.y(), other.x()));
    // Takes the shorter way round: 170 and -170 degrees are 340 apart by subtraction, but 20 as an
    // angle.
    return difference >= pi ? 2 * pi - difference : difference;
}

void RotaryTrace::start(const QPointF& centre, double angle, const QPointF& pointer)
{
    m_centre = centre;
    m_angle = angle;
    m_last = pointer;
}

void RotaryTrace::follow(const QPointF& pointer)
{
    const auto sideOfLineThrough = [&](const QPointF& point) {
        return cross(m_centre - point, pointer - point);
    };
    const double handSide = sideOfLineThrough(pointAt(m_angle, 1));
    const double lastSide = sideOfLineThrough(m_last);
    // As y grows downwards, a negative side means that the pointer went clockwise.
    const double direction = lastSide < 0 ? 1 : -1;

    if (handSide * lastSide < 0) {
        // The pointer is still catching up with the hand. Once past the ray opposite the end that it pushes
        // against, it counts from that ray.
        const QPointF opposite = pointAt(direction * kSweepEnd + pi, kFarAway);
        m_last = intersection(m_centre, opposite, m_last, pointer).value_or(pointer);
        return;
    }

    const double turn = angleBetween(pointer - m_centre, m_last - m_centre);
    // Moves on even if the turn is then dropped as too large, so that the next one is measured
    // from here and not from before the jump.
    m_last = pointer;
    // A clockwise turn of 50 degrees from 100 stops at 135, the end of the sweep.
    if (turn <= kLargestTurn)
        m_angle = std::clamp(m_angle + direction * turn, -kSweepEnd, kSweepEnd);
}

std::optional<double> RotaryTrace::angleOf(const QPointF& point) const
{
    if (point == m_centre)
        return std::nullopt;
    // The y difference is reversed because atan2 counts anticlockwise only where y grows upwards.
    return convertAngle(std::atan2(m_centre.y() - point.y(), point.x() - m_centre.x()));
}

QPointF RotaryTrace::pointAt(double angle, double distance) const
{
    return m_centre + distance * QPointF(std::cos(convertAngle(angle)), -std::sin(convertAngle(angle)));
}

} // namespace widgets
