// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests share one program: each test class registers itself under its name, and
// `gui_tests NAME [QTest options]` runs that class alone in a fresh application, as a
// program of its own would.
#pragma once

#include <QApplication>
#include <QTest>

namespace tolmira::guitest {

using TestRunner = int (*)(int argc, char** argv);

// Registered before main() runs; returns true so that it can initialise a static.
bool registerTest(const char* name, TestRunner run);

// What QTEST_MAIN does for a widgets test: a QApplication at 96 dpi, then the class.
template <class TestClass>
int runTest(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace tolmira::guitest

// Takes the place of QTEST_MAIN in a file of the shared program.
#define TOLMIRA_GUI_TEST(TestClass)                                                                \
    static const bool TestClass##Registered =                                                      \
        ::tolmira::guitest::registerTest(#TestClass, &::tolmira::guitest::runTest<TestClass>)
