#pragma once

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

    DocumentTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("zeltplan-doc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~DocumentTest() override { std::filesystem::remove_all(folder_); }

    CZeltDoc& MakeDocument()
    {
        doc_ = std::make_unique<CZeltDoc>(DocumentServices{profile, ui, locale, clock, folder_.string()});
        doc_->AddView(&view);
        doc_->OnNewDocument();
        return *doc_;
    }

    std::string DataFolder() const { return folder_.string(); }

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
    std::filesystem::path folder_;
    std::unique_ptr<CZeltDoc> doc_;
};
