#pragma once

#include "../base/TestFolder.h"
#include "../engine/FakeUi.h"
#include "document/CZeltDoc.h"
#include "document/MemoryProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A clock that always reads the same local time.
class FixedClock : public Clock
{
  public:
    explicit FixedClock(LocalDateTime now) : now_(now) {}
    LocalDateTime Now() const override { return now_; }

  private:
    LocalDateTime now_;
};

// Remembers every hint the document sends.
class RecordingView : public DocumentView
{
  public:
    void OnUpdate(int hint) override { hints.push_back(hint); }
    std::vector<int> hints;
};

// A document over a private data folder, an in-memory profile and a clock fixed at
// 2026-12-12 10:30 local time.
class DocumentTest : public ::testing::Test
{
  protected:
    static constexpr int kToday = 17142; // day number of 2026-12-12

    CZeltDoc& MakeDocument()
    {
        doc_ = std::make_unique<CZeltDoc>(DocumentServices{profile, ui, locale, clock, DataFolder()});
        doc_->AddView(&view);
        doc_->OnNewDocument();
        return *doc_;
    }

    std::string DataFolder() const { return Utf8FromPath(folder_.Path()); }

    // The settings a test starts from, through the document's own commands.
    static void SetMaskTenths(CZeltDoc& doc, int tenths) { doc.OnElevMinConfirmed(tenths / 10.0); }
    static void SetUseCurtain(CZeltDoc& doc, bool use)
    {
        if ((doc.Engine().UseCurtain() != 0) != use)
            doc.OnUseCurtain();
    }
    static void SetDeselectedMask(CZeltDoc& doc, std::uint32_t mask)
    {
        SvSet deselected;
        deselected.SetMask(mask);
        doc.OnSvsConfirmed(doc.Engine().Available(), deselected);
    }

    MemoryProfile profile;
    FakeUi ui;
    EnglishLocaleTexts locale;
    FixedClock clock{LocalDateTime{2026, 12, 12, 10, 30, 0}};
    RecordingView view;

  private:
    // A folder of the test's own, which no other test running at the same time shares.
    TestFolder folder_{"zeltplan-doc"};
    std::unique_ptr<CZeltDoc> doc_;
};
