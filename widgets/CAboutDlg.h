#pragma once

#include <QDialog>

class CLinkStatic;

// The About box: the program's name and version in bold, what it does, who made it, and its web
// address as a link.
class CAboutDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    CLinkStatic* VersionStatic() const { return version_; }
    CLinkStatic* AddressLink() const { return link_; }

  private:
    CLinkStatic* version_ = nullptr;
    CLinkStatic* link_ = nullptr;
};

// Shows the About box modally.
void ShowAbout(QWidget* parent);
