#!/usr/bin/env bash
# Records the answers of a real WordPress that tests/fixtures/RecordedWordPress.cpp plays back.
# Run it by hand against the site ../shared/interop/setup-wordpress.sh stands up (editor1 with
# its application password as printed there, categories 新闻 = 2 and 科技 = 3); CI only replays
# what is written here. The site's address becomes {{HOST}}.
#   tests/data/wordpress/record.sh http://127.0.0.1:8086 'APPLICATION PASSWORD'
set -euo pipefail
url=$1 pass=$2 dir=$(cd "$(dirname "$0")" && pwd)
host=${url#http://}
keep() { # keep NAME < answer
    python3 -c '
import json, sys
host, out = sys.argv[1], sys.argv[2]
data = json.load(sys.stdin)
text = json.dumps(data, ensure_ascii=True, indent=1).replace(host, "{{HOST}}")
open(out, "w").write(text + "\n")' "$host" "$dir/$1"
}
api() { curl -s -u "editor1:$pass" "$url/?rest_route=/$1" "${@:2}"; }
curl -s "$url/?rest_route=/" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(json.dumps({k: d[k] for k in ("name","url","home","namespaces","authentication")}))' | keep index.json
api "wp/v2/users/me&context=edit" | keep users-me.json
curl -s -u "editor1:wrong" "$url/?rest_route=/wp/v2/users/me" | keep not-logged-in.json
curl -s -u "editor1:wrong" -H 'Content-Type: application/json' -d '{"title":"x"}' "$url/?rest_route=/wp/v2/posts" | keep cannot-create.json
api "wp/v2/categories&per_page=100" | keep categories.json
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\10\6\0\0\0\x1f\x15\xc4\x89\0\0\0\rIDATx\x9cc\xf8\xcf\xc0\xf0\x1f\0\5\0\1\xff\x89\x99=\x1d\0\0\0\0IEND\xaeB`\x82' > /tmp/gw-record.png
media=$(api "wp/v2/media" -H 'Content-Type: image/png' -H 'Content-Disposition: attachment; filename="record-picture.png"' --data-binary @/tmp/gw-record.png)
echo "$media" | keep media-created.json
mid=$(echo "$media" | python3 -c 'import json,sys; print(json.load(sys.stdin)["id"])')
post=$(api "wp/v2/posts" -H 'Content-Type: application/json' \
    -d "{\"title\":\"录制：城市公园 & 步道\",\"content\":\"<p>市民&amp;游客</p>\",\"status\":\"publish\",\"categories\":[2],\"slug\":\"gw-record0000000000000000\",\"featured_media\":$mid}")
echo "$post" | keep post-created.json
pid=$(echo "$post" | python3 -c 'import json,sys; print(json.load(sys.stdin)["id"])')
api "wp/v2/posts&slug=gw-record0000000000000000&status=any&context=edit" | keep posts-by-slug.json
api "wp/v2/posts&slug=gw-none0000000000000000000&status=any&context=edit" | keep posts-by-slug-none.json
api "wp/v2/posts" -H 'Content-Type: application/json' -d '{"title":"x","status":"published"}' | keep invalid-status.json
api "wp/v2/posts/$pid&force=true" -X POST -H 'X-HTTP-Method-Override: DELETE' >/dev/null
api "wp/v2/media/$mid&force=true" -X POST -H 'X-HTTP-Method-Override: DELETE' >/dev/null
