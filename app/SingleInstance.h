#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QLocalServer;

// One desktop program per data folder: the first start claims the folder and listens on a local
// socket; a later start (a file opened from the file manager) hands its file over and ends, so two
// windows never race over the stored almanac and site.
class SingleInstance : public QObject
{
    Q_OBJECT

  public:
    // What a later start hands over: the file to import (absolute; empty to bring the window to the
    // front) and its forced import type, if the command line gave one.
    struct Request {
        QByteArray path; // the file name's bytes, as the system gave them
        std::optional<int> importType;
        bool operator==(const Request&) const = default;
    };

    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Why starts cannot meet here: the folder for the lock and socket is not the user's own (another
    // owner, open to others, a link). Empty when they can. Without it each start runs on its own.
    QString Problem() const { return problem_; }
    // True when this process is now the one program of the folder and listens for later starts. A
    // lock that names no live program (empty, unreadable, a dead process) is taken over.
    bool Claim();
    // Hands `request` to the running program; false when none took it within `timeoutMs`. The
    // running program acts on it only once this start has heard that it arrived, so a program that
    // was stopped and resumed never imports a file whose sender already reported a failure.
    bool Send(const Request& request, int timeoutMs) const;

    // The local socket's name: below the user's runtime folder where the platform has one, else in
    // a folder of the user's own below the temporary folder.
    QString ServerName() const { return serverName_; }
    QString LockPath() const { return lockPath_; }

  Q_SIGNALS:
    void Requested(const SingleInstance::Request& request);

  private:
    void OnNewConnection();

    QString problem_;
    QString serverName_;
    QString lockPath_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};
