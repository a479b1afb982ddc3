#pragma once

#include <QDialog>

class CLinkStatic;

// The About box: the program's name and version in bold, what it does and who made it.
class CAboutDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    CLinkStatic* VersionStatic() const { return version_; }

  private:
    CLinkStatic* version_ = nullptr;
};

// Shows the About box modally.
void ShowAbout(QWidget* parent);
