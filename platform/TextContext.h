#pragma once

#include <QCoreApplication>
#include <QString>

// The translations of one context: texts marked QT_TRANSLATE_NOOP(context, text) where a class has
// no tr(), as in a file's free functions.
class TextContext
{
  public:
    explicit constexpr TextContext(const char* context) : context_(context) {}

    QString operator()(const char* text) const { return QCoreApplication::translate(context_, text); }

  private:
    const char* context_;
};
