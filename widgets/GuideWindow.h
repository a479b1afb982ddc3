#pragma once

#include <QTextBrowser>

// The user's guide in a window of its own, read from the program's resources: it needs no browser.
// Links to other sites open in the desktop's browser.
class GuideWindow : public QTextBrowser
{
  public:
    // `resource` is the guide's page, such as ":/guide.html".
    explicit GuideWindow(const QString& resource, QWidget* parent = nullptr);
};
