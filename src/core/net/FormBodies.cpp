#include "FormBodies.h"

#include "MultipartBody.h"
#include "UrlEncoding.h"
#include "core/text/LineList.h"

#include <random>

namespace gw::net {

namespace {

bool isFormAction(const model::FormField& field)
{
    return field.name.find("Form-") != std::string::npos;
}

// A boundary that occurs in a value would cut the post short; such a post gets a fresh one.
std::string boundaryFor(const model::FormFields& fields)
{
    std::string boundary = MultipartBody::timeBoundary();
    std::mt19937_64 random { std::random_device {}() };
    const auto collides = [&] {
        for (const auto& field : fields) {
            if (field.value.find(boundary) != std::string::npos || field.name.find(boundary) != std::string::npos)
                return true;
        }
        return false;
    };
    while (collides())
        boundary = MultipartBody::timeBoundary() + std::to_string(random() % 1000000000000ULL);
    return boundary;
}

} // namespace

FormBody buildMultipartBody(const model::FormFields& fields)
{
    FormBody body;
    MultipartBody stream(boundaryFor(fields));
    for (const auto& field : fields) {
        if (isFormAction(field))
            body.formAction = field.value;
        else
            stream.addFormField(field.name, field.value);
    }
    stream.finishBody();
    // The stream starts with a line break, so the first line is empty.
    body.lines = text::splitLines(stream.data());
    body.contentType = stream.requestContentType();
    return body;
}

FormBody buildUrlEncodedBody(const model::FormFields& fields)
{
    FormBody body;
    std::string line;
    for (const auto& field : fields) {
        if (isFormAction(field)) {
            body.formAction = field.value;
            continue;
        }
        // Line breaks inside a value are encoded like any other character: a body's lines stay.
        line += field.name + "=" + urlEncode(field.value) + "&";
    }
    body.lines = { line };
    body.contentType = "application/x-www-form-urlencoded";
    return body;
}

} // namespace gw::net
