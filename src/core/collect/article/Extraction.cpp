/*
 * Takes one article from raw page to finished title and body in a fixed order: charset, first
 * page, further pages, scripts, title synonyms. extractArticle works on its own copy of the rule,
 * and one ArticleExtractor carries state from the first page through the further ones. Item,
 * script and marker failures come back in end and error, beside the fields filled up to then.
 */
#include "Extraction.h"

#include "ArticleExtractor.h"
#include "SynonymTable.h"
#include "core/charset/Charset.h"
#include "core/collect/scripts/Extension.h"
#include "core/collect/scripts/ScriptError.h"
#include "core/text/LineList.h"
#include "core/text/TextOps.h"

namespace gw::collect {

std::string pageCharset(const model::Rule& rule, const store::SamplePage& page)
{
    if (rule.charset != charset::kAutoDetect && !rule.charset.empty())
        return rule.charset;
    std::string detected;
    charset::detectCharset(page.page, detected, charset::charsetOfContentType(page.headers));
    return detected;
}

ExtractedArticle extractArticle(const model::Rule& original, const model::ProcessingItems& items,
                                const store::SamplePage& first, const PageSource& further,
                                const ExtractionOptions& options)
{
    model::Rule rule = original;
    // Only format 0 is raised to 1; a rule with another format keeps it even under keepHtml.
    if (options.keepHtml && rule.bodyFormat == 0)
        rule.bodyFormat = 1;
    // Emptying both type lists in the copy is what turns attachments off; the caller's rule stays
    // as it was.
    if (!options.probeAttachments) {
        rule.attachmentTypes.clear();
        rule.localAttachmentTypes.clear();
    }
    ExtractedArticle article;
    // The charset found is stored in the rule copy too, so the further pages are converted with
    // the first page's charset and not detected again.
    article.charset = rule.charset = pageCharset(original, first);
    article.tokens = options.tokens;
    article.tokens.setValue("{SiteName}", rule.title);
    article.tokens.setValue("{BBSName}", options.forumName);
    article.tokens.setValue("{FID}", std::to_string(rule.boardId));
    try {
        ArticleExtractor extractor(charset::toLocal(first.page, rule.charset), rule);
        extractor.pageUrl = first.url;
        extractor.cookies = options.cookies;
        extractor.forum.usesPlugin = options.pluginPost;
        extractor.tokens = article.tokens;
        model::FormFields filled;
        extractor.process(items, options.postFields, filled);
        // Quote items fill fields by name; every try's fields get the same values.
        for (std::size_t i = 0; i < filled.size() && i < options.postFields.size(); ++i) {
            // Compared by position: with posted values "" and "x" and filled values "T" and "x",
            // only the first field is recorded.
            if (filled[i].value != options.postFields[i].value)
                article.quotedFields[filled[i].name] = filled[i].value;
        }
        article.title = extractor.title;
        // The list title steps in before the replacements below, so they apply to it as well.
        if (text::isBlank(article.title) || rule.titleFromList)
            article.title = options.listTitle;
        if (options.titleReplacements)
            article.title = text::applyReplacementList(article.title, rule.titleReplacements);
        article.body = extractor.body;
        article.preConversionBody = extractor.preConversionBody;
        // An empty further function counts as having no next page, so a caller may pass none.
        const auto pages = extractor.followPages(items, [&](const std::string& next) -> std::optional<std::string> {
            const auto page = further ? further(next) : std::nullopt;
            if (!page)
                return std::nullopt;
            return charset::toLocal(page->page, rule.charset);
        });
        article.pagesFollowed = pages.addresses;
        article.body += pages.body;
        article.preConversionBody += pages.preConversionBody;
        // Checked once, after both calls that are given the items. Returning here leaves tokens,
        // attachments and XML fragments uncopied.
        if (!extractor.itemFailure.empty()) {
            article.end = ExtractionEnd::ProcessingFailed;
            article.error = extractor.itemFailure;
            return article;
        }
        article.tokens = extractor.tokens;
        article.attachments = extractor.attachments;
        article.xmlFragments = extractor.xmlFragments;
    } catch (const std::exception& error) {
        article.end = ExtractionEnd::Failed;
        article.error = error.what();
        return article;
    }
    try {
        // If a title script throws, the title keeps its earlier value and the body scripts do not
        // run.
        article.title = runScriptList(article.title, rule.titleScripts, article.tokens);
        article.body = runScriptList(article.body, rule.bodyScripts, article.tokens);
    } catch (const ScriptError& error) {
        article.end = ExtractionEnd::ProcessingFailed;
        article.error = error.what();
        return article;
    }
    // Comes after the scripts, so text they put into the title is reworded too.
    if (options.titleSynonyms && !rule.skipSynonyms)
        article.title = applySynonyms(article.title);
    return article;
}

} // namespace gw::collect
