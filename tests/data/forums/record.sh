#!/usr/bin/env bash
# Records the answers of real forums that tests/fixtures/RecordedForums.cpp plays back. Run it
# by hand against forums stood up by the interop scripts (Discuz! X3.5 UTF-8 on 8088, GBK on
# 8098, PhpWind 9 on 8089, each with the members gwposter1/poster-pw-1 and 采集员二/poster-pw-2
# and the board fid 3, captchas off; on Discuz also the sub-board 子版块一 (fid 5) of fid 3 and, in a
# second category, the board 只读版块 (fid 6) that only administrators may post to); CI only
# replays what is written here.
#   tests/data/forums/record.sh discuz URL DIR [gbk]    e.g. http://127.0.0.1:8088 discuzx35-utf8
#   tests/data/forums/record.sh phpwind URL DIR         e.g. http://127.0.0.1:8089 phpwind9
# Pages keep their own bytes (GBK pages stay GBK); the site's address becomes {{HOST}}, and
# stylesheets and external scripts are left out to keep the files small.
set -euo pipefail
kind=$1 url=$2 dir=$(cd "$(dirname "$0")" && pwd)/$3 charset=${4:-utf-8}
host=${url#http://}
mkdir -p "$dir"
jar=$(mktemp)
trap 'rm -f "$jar"' EXIT
enc() { if [ "$charset" = gbk ]; then printf '%s' "$1" | iconv -f utf-8 -t gbk; else printf '%s' "$1"; fi; }
keep() { # keep NAME < page
    python3 -c '
import re, sys
host, out = sys.argv[1].encode(), sys.argv[2]
page = sys.stdin.buffer.read()
page = re.sub(rb"<link[^>]*>", b"", page)
page = re.sub(rb"<style[^>]*>.*?</style>", b"", page, flags=re.S)
page = re.sub(rb"<script[^>]*src=[^>]*>\s*</script>", b"", page)
page = re.sub(rb"\n\s*\n+", b"\n", page)
open(out, "wb").write(page.replace(host, b"{{HOST}}"))' "$host" "$dir/$1"
}
field() { grep -o "name=\"$1\"[^>]*value=\"[^\"]*\"" | head -1 | sed 's/.*value="//; s/"$//'; }

if [ "$kind" = discuz ]; then
    rm -f "$jar"
    curl -s -c "$jar" -b "$jar" "$url/member.php?mod=logging&action=login" | tee /tmp/rec-login.html | keep login.html
    fh=$(field formhash </tmp/rec-login.html)
    action=$(grep -o 'action="member.php?mod=logging&amp;action=login&amp;loginsubmit=yes[^"]*"' /tmp/rec-login.html | head -1 | sed 's/action="//; s/"$//; s/&amp;/\&/g')
    curl -s -c "$jar" -b "$jar" "$url/$action" --data-urlencode "formhash=$fh" --data-urlencode "username=gwposter1" \
        --data-urlencode "password=wrong" --data-urlencode "loginfield=username" --data-urlencode "questionid=0" \
        --data-urlencode "loginsubmit=true" | keep login-refused.html
    curl -s -c "$jar" -b "$jar" "$url/$action" --data-urlencode "formhash=$fh" --data-urlencode "username=$(enc 采集员二)" \
        --data-urlencode "password=poster-pw-2" --data-urlencode "loginfield=username" --data-urlencode "questionid=0" \
        --data-urlencode "loginsubmit=true" | keep login-ok.html
    curl -s -c "$jar" -b "$jar" "$url/forum.php" | keep index-member.html
    curl -s -c "$jar" -b "$jar" "$url/forum.php?mod=forumdisplay&fid=3" | keep board-with-sub.html
    curl -s -c "$jar" -b "$jar" "$url/forum.php?mod=post&action=newthread&fid=6" | keep post-closed.html
    curl -s -c "$jar" -b "$jar" "$url/forum.php?mod=post&action=newthread&fid=3" | tee /tmp/rec-post.html | keep post.html
    curl -s "$url/forum.php?mod=post&action=newthread&fid=3" | keep post-guest.html
    pfh=$(grep -o 'name="formhash" id="formhash" value="[^"]*"' /tmp/rec-post.html | sed 's/.*value="//; s/"$//')
    ptime=$(field posttime </tmp/rec-post.html)
    post() {
        curl -s -D /tmp/rec-post.hdr -c "$jar" -b "$jar" "$url/forum.php?mod=post&action=newthread&fid=3&extra=&topicsubmit=yes" \
            --data-urlencode "formhash=$pfh" --data-urlencode "posttime=$ptime" --data-urlencode "wysiwyg=0" \
            --data-urlencode "subject=$(enc "$1")" --data-urlencode "message=$(enc "$2")" --data-urlencode "topicsubmit=yes"
    }
    post "录制用主题一" "录制用的第一篇正文，足够长。" >/dev/null
    location=$(grep -i '^location:' /tmp/rec-post.hdr | sed 's/^[^:]*: *//; s/\r$//')
    echo "$location" >"$dir/post-ok.location"
    curl -s -c "$jar" -b "$jar" "$url/$location" | keep thread.html
    post "录制用主题二" "录制用的第二篇正文，足够长。" | keep post-flood.html
elif [ "$kind" = phpwind ]; then
    rm -f "$jar"
    curl -s -c "$jar" -b "$jar" "$url/index.php?m=u&c=login" | tee /tmp/rec-login.html | keep login.html
    tok=$(field csrf_token </tmp/rec-login.html)
    curl -s -c "$jar" -b "$jar" "$url/index.php?m=u&c=login&a=dorun" --data-urlencode "csrf_token=$tok" \
        --data-urlencode "username=gwposter1" --data-urlencode "password=wrong" | keep login-refused.html
    curl -s -c "$jar" -b "$jar" "$url/index.php?m=u&c=login&a=dorun" --data-urlencode "csrf_token=$tok" \
        --data-urlencode "username=采集员二" --data-urlencode "password=poster-pw-2" | tee /tmp/rec-next.html | keep login-next.html
    welcome=$(grep -o 'href="[^"]*a=welcome[^"]*"' /tmp/rec-next.html | head -1 | sed 's/^href="//; s/"$//; s/&amp;/\&/g')
    curl -s -c "$jar" -b "$jar" -o /dev/null "$welcome"
    curl -s -c "$jar" -b "$jar" "$url/" | keep index-member.html
    curl -s -c "$jar" -b "$jar" "$url/index.php?c=post&fid=3" | tee /tmp/rec-post.html | keep post.html
    curl -s "$url/index.php?c=post&fid=3" | keep post-guest.html
    tok=$(field csrf_token </tmp/rec-post.html)
    post() {
        curl -s -c "$jar" -b "$jar" "$url/index.php?c=post&a=doadd&_json=1&fid=3" -F "csrf_token=$tok" \
            -F "atc_title=$1" -F "atc_content=$2" -F special=default -F reply_notice=1
    }
    stamp=$(date +%s)
    post "录制用主题一" "录制用的正文 $stamp" | keep post-ok.json
    post "录制用主题二" "录制用的另一篇正文 $stamp" | keep post-flood.json
    curl -s -c "$jar" -b "$jar" "$url/index.php?c=post&fid=3" | keep post-flood-page.html
    sleep 4
    post "录制用主题三" "录制用的正文 $stamp" | keep post-duplicate.json
else
    echo "usage: record.sh discuz|phpwind URL DIR [gbk]" >&2
    exit 2
fi
ls -l "$dir" >&2
