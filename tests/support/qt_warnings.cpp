/*
 * Turns Qt's warnings and graver messages into test failures, unless a living ExpectedQtWarning
 * names part of their text. The handler counts matches in timesSeen, and the guard's destructor
 * fails the test if its count is still 0. The mutex is needed because Qt calls the handler on
 * whichever thread gives the message.
 */
#include "tests/support/qt_warnings.h"

#include <QString>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <mutex>

namespace test {
namespace {

std::mutex expectedMutex;
std::map<std::string, int> timesSeen;

bool isExpected(const std::string& message)
{
    const std::scoped_lock lock(expectedMutex);
    for (auto& [text, count] : timesSeen) {
        if (message.find(text) != std::string::npos) {
            ++count;
            // Only the first fitting text in the map's sorted order is counted.
            return true;
        }
    }
    return false;
}

void handleMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const std::string text = message.toStdString();
    if (type == QtDebugMsg || type == QtInfoMsg)
        std::cerr << text << '\n';
    else if (!isExpected(text))
        ADD_FAILURE() << "Qt warns: " << text;
}

} // namespace

void failOnQtWarnings()
{
    qInstallMessageHandler(handleMessage);
}

ExpectedQtWarning::ExpectedQtWarning(std::string text)
    : m_text(std::move(text))
{
    const std::scoped_lock lock(expectedMutex);
    timesSeen[m_text] = 0;
}

ExpectedQtWarning::~ExpectedQtWarning()
{
    const std::scoped_lock lock(expectedMutex);
    EXPECT_GT(timesSeen[m_text], 0) << "Qt did not warn: " << m_text;
    timesSeen.erase(m_text);
}

} // namespace test
