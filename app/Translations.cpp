#include "app/Translations.h"

#include "res/Translatable.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace
{

constexpr const char* kTranslationsFolder = ":/i18n";
constexpr const char* kEnglish = "en";
constexpr const char* kPrintfFlags = "-+ #0";
constexpr const char* kPrintfLength = "hlLqjzt";

std::unique_ptr<QTranslator> ownTranslator;
std::unique_ptr<QTranslator> qtTranslator;
// Each install starts a generation; the translated texts of every generation stay, since callers
// may hold them for the rest of the run. Keyed by generation, context and English text.
int generation = 0;
std::map<std::tuple<int, std::string, std::string>, std::string> translatedTexts;
QString languageInUse = QString::fromLatin1(kEnglish);

// The conversions of a printf format, as "%d%s%.1lf": everything from each '%' to its letter.
std::string Conversions(const char* format)
{
    std::string conversions;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        const char* end = p + 1;
        while (*end != '\0' && (std::strchr(kPrintfFlags, *end) != nullptr || (*end >= '0' && *end <= '9') ||
                                *end == '.' || *end == '*' || std::strchr(kPrintfLength, *end) != nullptr))
            ++end;
        if (*end == '\0')
            return conversions + std::string(p);
        conversions.append(p, end + 1);
        p = end;
    }
    return conversions;
}

const char* TranslateLoaded(const char* context, const char* english)
{
    auto key = std::make_tuple(generation, std::string(context), std::string(english));
    auto found = translatedTexts.find(key);
    if (found == translatedTexts.end()) {
        std::string translated = QCoreApplication::translate(context, english).toStdString();
        if (!SameConversions(english, translated.c_str()))
            translated = english;
        found = translatedTexts.emplace(std::move(key), std::move(translated)).first;
    }
    return found->second.c_str();
}

// Loads the best translation among `languages` (in the user's order) of the files named `name`.
std::unique_ptr<QTranslator> Load(const QLocale& languages, const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(languages, name, QStringLiteral("_"), folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

// The locale of the dates, the month and day names, the calendar and the dials: the system's own where
// it speaks the language of the texts (it knows the user's country too), else that language's usual
// one. The C locale passes for English.
QLocale LocaleOfTexts(QLocale::Language language)
{
    const QLocale system = QLocale::system();
    const QLocale::Language spoken = system.language() == QLocale::C ? QLocale::English : system.language();
    return spoken == language ? system : QLocale(language);
}

} // namespace

bool SameConversions(const char* english, const char* translated)
{
    return Conversions(english) == Conversions(translated);
}

QString InstallTranslations(const std::optional<std::string>& code)
{
    for (auto* translator : {ownTranslator.get(), qtTranslator.get()}) {
        if (translator != nullptr)
            QCoreApplication::removeTranslator(translator);
    }
    ownTranslator.reset();
    qtTranslator.reset();
    ++generation;
    SetTextTranslator(nullptr);

    // The user's languages in order of preference; the first that is English or has a translation
    // wins. English is the program's own language: no file, and Qt's English texts with it.
    const QStringList languages =
        code ? QStringList{QString::fromStdString(*code)} : QLocale::system().uiLanguages();
    for (const QString& language : languages) {
        const QLocale locale(language);
        if (locale.language() == QLocale::English)
            break;
        ownTranslator = Load(locale, QStringLiteral("zeltplan"), QString::fromLatin1(kTranslationsFolder));
        if (ownTranslator) {
            qtTranslator =
                Load(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            SetTextTranslator(TranslateLoaded);
            const QLocale texts(ownTranslator->language());
            QLocale::setDefault(LocaleOfTexts(texts.language()));
            languageInUse = texts.name().section(QLatin1Char('_'), 0, 0);
            return languageInUse;
        }
    }
    QLocale::setDefault(LocaleOfTexts(QLocale::English));
    languageInUse = QString::fromLatin1(kEnglish);
    return languageInUse;
}

QString ResourceInLanguage(const QString& path)
{
    if (languageInUse == QLatin1String(kEnglish))
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype stem = dot < 0 ? path.size() : dot;
    const QString translated = path.left(stem) + QLatin1Char('_') + languageInUse + path.mid(stem);
    return QFile::exists(translated) ? translated : path;
}
