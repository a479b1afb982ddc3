// The Get Almanacs dialog shows the whole address it starts with.

#include "widgets/CGetAlmanacsDlg.h"
#include "../document/DocumentFixture.h"
#include "document/ProfileKeys.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

TEST(GetAlmanacsDlgWidth, TheWholeAddressShows)
{
    for (const char* address : {ProfileKeys::kAlmanacsDefault, "https://a.example/",
                                "https://almanacs.example.org/a/much/longer/path/to/the/current/almanacs"}) {
        FakeUi ui;
        CGetAlmanacsDlg dialog(ui);
        dialog.address = address;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* edit = dialog.AddressEdit();
        // With the cursor at the end, an address that does not fit is scrolled to its end; one that
        // fits is drawn from its start.
        edit->end(false);
        const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int textWidth = edit->fontMetrics().horizontalAdvance(QString::fromLatin1(address));
        EXPECT_GE(cursor.center().x(), textWidth) << address;
        EXPECT_LE(cursor.right(), edit->width()) << address;
    }
}

} // namespace
