// A host as a user would write it: one module header, one imported target.
#include <VorlaneWidgets>

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

class Fixed : public WID_ExpressionParser::Macro
{
public:
    Fixed(const QString& name, const QString& value)
        : Macro(name)
        , m_value(value)
    {
    }
    bool expand(const QString&, QString& result) const override
    {
        result = m_value;
        return true;
    }

private:
    QString m_value;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    VorlaneBaseCore::setResourceRoot(QStringLiteral(VORLANE_RESOURCE_DIR));

    WID_ExpressionParser::MacroMap macros;
    const auto macro = std::make_shared<Fixed>(QStringLiteral("BG"), QStringLiteral("#202020"));
    macros[macro->name()] = macro;
    WID_ExpressionParser parser(QStringLiteral("QWidget { background: $[BG]; /* gone */ }"), macros, true);
    const QString out = parser.convert();
    std::printf("%s\n", qPrintable(out));
    if (out != QStringLiteral("QWidget { background: #202020;  }"))
        return 1;
    if (!QDir(QStringLiteral(VORLANE_RESOURCE_DIR)).exists())
        return 2;
    return 0;
}
