#include "model/KeyHint.h"

#include "core/Strings.h"

#include <QRegularExpression>

namespace zelk {
namespace {

enum class Trait { none, live, notSecret };

struct KnownKey {
    QStringView prefix;
    const char* provider;
    const char* what;
    const char* site;
    const char* env;
    Trait trait = Trait::none;

    KeyHint hint() const { return {provider, what, site, env, trait == Trait::live, trait == Trait::notSecret}; }
};

/// The first match wins, so a prefix stands after those that it is the beginning of.
constexpr KnownKey table[] = {
    {u"sk_live_", "Stripe", "live secret key", "stripe.com", "STRIPE_SECRET_KEY", Trait::live},
    {u"rk_live_", "Stripe", "live restricted key", "stripe.com", "STRIPE_SECRET_KEY", Trait::live},
    {u"sk_test_", "Stripe", "test secret key", "stripe.com", "STRIPE_SECRET_KEY"},
    {u"rk_test_", "Stripe", "test restricted key", "stripe.com", "STRIPE_SECRET_KEY"},
    {u"pk_live_", "Stripe", "publishable key", "stripe.com", "STRIPE_PUBLISHABLE_KEY", Trait::notSecret},
    {u"pk_test_", "Stripe", "test publishable key", "stripe.com", "STRIPE_PUBLISHABLE_KEY", Trait::notSecret},
    {u"whsec_", "Stripe", "webhook secret", "stripe.com", "STRIPE_WEBHOOK_SECRET"},
    {u"sk-ant-", "Anthropic", "API key", "anthropic.com", "ANTHROPIC_API_KEY"},
    {u"sk-or-", "OpenRouter", "API key", "openrouter.ai", "OPENROUTER_API_KEY"},
    {u"sk-", "OpenAI", "API key", "openai.com", "OPENAI_API_KEY"},
    {u"github_pat_", "GitHub", "token", "github.com", "GITHUB_TOKEN"},
    {u"ghp_", "GitHub", "token", "github.com", "GITHUB_TOKEN"},
    {u"gho_", "GitHub", "OAuth token", "github.com", "GITHUB_TOKEN"},
    {u"glpat-", "GitLab", "token", "gitlab.com", "GITLAB_TOKEN"},
    {u"xoxb-", "Slack", "bot token", "slack.com", "SLACK_BOT_TOKEN"},
    {u"xoxp-", "Slack", "user token", "slack.com", "SLACK_TOKEN"},
    {u"AKIA", "AWS", "access key ID", "aws.amazon.com", "AWS_ACCESS_KEY_ID"},
    {u"AIza", "Google", "API key", "console.cloud.google.com", "GOOGLE_API_KEY"},
    {u"hf_", "Hugging Face", "token", "huggingface.co", "HF_TOKEN"},
    {u"npm_", "npm", "token", "npmjs.com", "NPM_TOKEN"},
    {u"SG.", "SendGrid", "API key", "sendgrid.com", "SENDGRID_API_KEY"},
    {u"re_", "Resend", "API key", "resend.com", "RESEND_API_KEY"},
    {u"shpat_", "Shopify", "admin token", "shopify.com", "SHOPIFY_ACCESS_TOKEN"},
    {u"dop_v1_", "DigitalOcean", "token", "digitalocean.com", "DIGITALOCEAN_TOKEN"},
    {u"gsk_", "Groq", "API key", "groq.com", "GROQ_API_KEY"},
    {u"xai-", "xAI", "API key", "x.ai", "XAI_API_KEY"},
    {u"pplx-", "Perplexity", "API key", "perplexity.ai", "PERPLEXITY_API_KEY"},
    {u"lin_api_", "Linear", "API key", "linear.app", "LINEAR_API_KEY"},
    {u"ntn_", "Notion", "token", "notion.so", "NOTION_TOKEN"},
    {u"sntrys_", "Sentry", "token", "sentry.io", "SENTRY_AUTH_TOKEN"},
};

std::optional<KeyHint> firstWhere(std::predicate<KnownKey> auto matches)
{
    const auto* found = std::ranges::find_if(table, matches);
    return found == std::end(table) ? std::nullopt : std::optional(found->hint());
}

QString unquoted(const QString& text)
{
    const bool quoted =
        text.size() > 1 && text.front() == text.back() && (text.front() == u'"' || text.front() == u'\'');
    return quoted ? text.sliced(1).chopped(1) : text;
}

}  // namespace

std::optional<KeyHint> KeyHint::of(const QString& key)
{
    const QString trimmed = key.trimmed();
    if (trimmed.size() < 8)
        return std::nullopt;
    return firstWhere([&](const KnownKey& known) { return trimmed.startsWith(known.prefix); });
}

std::optional<KeyHint> KeyHint::ofSite(const QString& site)
{
    if (site.isEmpty())
        return std::nullopt;
    return firstWhere([&](const KnownKey& known) {
        const QString own = known.site;
        return own == site || site.endsWith(u'.' + own) || own.endsWith(u'.' + site);
    });
}

KeyHint::Cleaned KeyHint::clean(const QString& line)
{
    static const QRegularExpression exportWord(R"(\Aexport [ \t]*)");
    // What follows must not be another "=": a Base64 key that ends in padding is no assignment.
    static const QRegularExpression assignment(R"(\A([A-Z][A-Z0-9_]+)=(?=[^=])[ \t]*)");

    if (std::ranges::any_of(line.trimmed(), isLineBreak))
        return {.key = line};
    const QString text = line.trimmed().remove(exportWord);
    const QRegularExpressionMatch match = assignment.match(text);
    if (!match.hasMatch())
        return {.key = unquoted(text)};
    return {.key = unquoted(text.sliced(match.capturedEnd())), .env = match.captured(1)};
}

QString KeyHint::envName(const QString& name)
{
    static const QRegularExpression leadingDigits(R"(\A[0-9]+)");
    const auto allowed = [](char32_t point) { return isAsciiUpper(point) || isAsciiDigit(point) || point == U'_'; };
    return keeping(name.toUpper().replace(u'-', u'_').replace(u' ', u'_'), allowed).left(64).remove(leadingDigits);
}

}  // namespace zelk
