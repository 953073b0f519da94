// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core_texts.h"

#include "record/collection_file_texts.h"
#include "record/game_list_texts.h"
#include "record/pdn_texts.h"
#include "rules/position_texts.h"
#include "rules/texts.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <vector>

namespace tolmira::app {

namespace {

// The context that the translation tools give the core's marked texts.
constexpr char context[] = "tolmira::texts";

struct Template {
    const char* source;
    QRegularExpression pattern; // the whole text, one group per place
    std::vector<int> places;    // the place number of each group, in order
};

const std::vector<Template>& templates() {
    static const std::vector<Template> list = [] {
        std::vector<Template> out;
        const QRegularExpression place(QStringLiteral("%([1-9])"));
        std::vector<const char*> sources(texts::templates.begin(), texts::templates.end());
        sources.insert(sources.end(), texts::pdnTemplates.begin(), texts::pdnTemplates.end());
        sources.insert(sources.end(), texts::collectionTemplates.begin(),
                       texts::collectionTemplates.end());
        sources.insert(sources.end(), texts::gameListTemplates.begin(),
                       texts::gameListTemplates.end());
        sources.insert(sources.end(), texts::positionTemplates.begin(),
                       texts::positionTemplates.end());
        for (const char* source : sources) {
            const QString text = QString::fromUtf8(source);
            QString pattern = QStringLiteral("^");
            std::vector<int> places;
            qsizetype done = 0;
            for (auto it = place.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                pattern += QRegularExpression::escape(text.mid(done, m.capturedStart() - done)) +
                           QStringLiteral("(.*?)");
                places.push_back(m.captured(1).toInt());
                done = m.capturedEnd();
            }
            pattern += QRegularExpression::escape(text.mid(done)) + QLatin1Char('$');
            out.push_back(
                {source,
                 QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption),
                 std::move(places)});
        }
        return out;
    }();
    return list;
}

// `templ` with each %n replaced by `parts[n - 1]`, taken as they are.
QString filled(const QString& templ, const std::vector<QString>& parts) {
    QString out;
    for (qsizetype i = 0; i < templ.size(); ++i) {
        const QChar c = templ[i];
        if (c == QLatin1Char('%') && i + 1 < templ.size()) {
            const int n = templ[i + 1].digitValue();
            if (n >= 1 && n <= int(parts.size())) {
                out += parts[n - 1];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString translated(const QString& text) {
    const QByteArray source = text.toUtf8();
    const QString whole = QCoreApplication::translate(context, source.constData());
    if (whole != text)
        return whole;
    for (const Template& t : templates()) {
        const QRegularExpressionMatch m = t.pattern.match(text);
        if (!m.hasMatch())
            continue;
        std::vector<QString> parts(9);
        for (std::size_t g = 0; g < t.places.size(); ++g)
            parts[t.places[g] - 1] = translated(m.captured(int(g) + 1));
        return filled(QCoreApplication::translate(context, t.source), parts);
    }
    return text;
}

} // namespace

QString coreText(const std::string& text) {
    return translated(QString::fromStdString(text));
}

} // namespace tolmira::app
