#pragma once

#include "../document/DocumentFixture.h"
#include "app/CMainFrame.h"
#include "app/CZeltApp.h"
#include "app/Translations.h"
#include "engine/GpsTime.h"
#include "widgets/CZeltView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTest>

#include <memory>
#include <string>

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
  public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Lets posted updates arrive and be painted. A widget's update is a posted update request to its
// window, painted when the request is delivered: delivering every posted event, until a round posts
// no new one, paints whatever is dirty without waiting for a clock.
inline void LetRepaint()
{
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// A document on the shipped almanac (2024-06-03) with a twelve-hour epoch the next morning, so that
// every view has satellites to show.
class WindowTest : public DocumentTest
{
  protected:
    CZeltDoc& MakeWindowDocument()
    {
        CZeltDoc& doc = MakeDocument();
        doc.OnTimeZoneConfirmed(0);
        doc.OnEpochConfirmed(kEpochStart, kEpochS);
        view.hints.clear();
        return doc;
    }

    static constexpr double kEpochS = 12 * 3600;
    static inline const double kEpochStart = DateTimeToGpsTime(2024, 6, 4, 8, 0, 0);
};

// A window test that starts the program's frame on the test's services.
class FrameTest : public WindowTest
{
  protected:
    CMainFrame& StartFrame()
    {
        app_ = std::make_unique<CZeltApp>(AppServices{profile, ui, locale, clock, DataFolder()});
        EXPECT_TRUE(app_->InitInstance(""));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app_->MainFrame()));
        return app_->MainFrame();
    }

    std::unique_ptr<CZeltApp> app_;
};

// A frame test that may switch the language of the texts: English comes back after it.
class LanguageFrameTest : public FrameTest
{
  protected:
    void TearDown() override
    {
        app_.reset();
        InstallTranslations(std::string("en"));
        FrameTest::TearDown();
    }
};
