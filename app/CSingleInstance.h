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
class CSingleInstance : public QObject
{
    Q_OBJECT

  public:
    // What a later start hands over: the file to import (absolute; empty to bring the window to the
    // front) and its forced import type, if the command line gave one.
    struct Request {
        QString path;
        std::optional<int> importType;
        bool operator==(const Request&) const = default;
    };

    explicit CSingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // True when this process is now the one program of the folder and listens for later starts.
    bool Claim();
    // Hands `request` to the running program; false when none took it within `timeoutMs`.
    bool Send(const Request& request, int timeoutMs) const;

    // The local socket's name: below the user's runtime folder where the platform has one.
    QString ServerName() const { return serverName_; }

  Q_SIGNALS:
    void Requested(const CSingleInstance::Request& request);

  private:
    void OnNewConnection();

    QString serverName_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};
