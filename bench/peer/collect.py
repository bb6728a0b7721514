#!/usr/bin/env python3
"""A collector as a user would script it: requests + lxml + re, a pool of threads.

Walks the bench site's list pages, collects every article (title, body with absolute links
and pictures, the source), turns the body into UBB, probes the pictures, and posts each new
article to the demo forum under two accounts, keeping a history in SQLite so that nothing is
posted twice. bench_EndToEnd runs it right after `gw collect` on the same site and forum.

    collect.py SITE_LIST_URL FORUM_URL HISTORY_DB [THREADS]
"""
import re
import sqlite3
import sys
import threading
from concurrent.futures import ThreadPoolExecutor
from urllib.parse import urljoin

import lxml.html
import requests

LIST_START, LIST_END = "<!--列表开始-->", "<!--列表结束-->"
BODY_START, BODY_END = "<!--正文开始-->", "<!--正文结束-->"
ACCOUNTS = [("alice", "pw-alice"), ("bob", "pw-bob")]


def between(text, start, end):
    at = text.find(start)
    if at < 0:
        return ""
    at += len(start)
    stop = text.find(end, at)
    return text[at:stop] if stop >= 0 else ""


def login(forum, user, password):
    session = requests.Session()
    page = lxml.html.fromstring(session.get(forum + "/login.php").content)
    form = page.forms[0]
    fields = dict(form.fields)
    fields.update(username=user, password=password)
    answer = session.post(forum + "/login.php?action=login", data=fields)
    if "登录成功" not in answer.text:
        raise RuntimeError("login failed for " + user)
    return session


def to_ubb(fragment, base):
    root = lxml.html.fragment_fromstring(fragment, create_parent="div")
    root.make_links_absolute(base)
    pictures = []
    for img in root.iter("img"):
        src = img.get("src", "")
        pictures.append(src)
        img.tail = "[img]" + src + "[/img]" + (img.tail or "")
    for a in root.iter("a"):
        a.text = "[url=" + a.get("href", "") + "]" + (a.text or "")
        a.tail = "[/url]" + (a.tail or "")
    for p in root.iter("p"):
        p.tail = "\r\n" + (p.tail or "")
    for img in list(root.iter("img")):
        img.drop_tree()
    text = root.text_content()
    return re.sub(r"\n\s*\r", "\r\n", text).strip(), pictures


class Collector:
    def __init__(self, list_url, forum, history, threads):
        self.list_url, self.forum, self.threads = list_url, forum, threads
        self.local = threading.local()
        self.history_lock = threading.Lock()
        self.db = sqlite3.connect(history, check_same_thread=False)
        self.db.execute("CREATE TABLE IF NOT EXISTS history (url TEXT PRIMARY KEY, title TEXT)")
        self.sessions = [login(forum, u, p) for u, p in ACCOUNTS]
        self.next_account = 0
        self.posted = 0

    def session(self):
        if not hasattr(self.local, "site"):
            self.local.site = requests.Session()
        return self.local.site

    def known(self, url):
        with self.history_lock:
            return self.db.execute("SELECT 1 FROM history WHERE url = ?", (url,)).fetchone() is not None

    def article(self, url):
        if self.known(url):
            return
        site = self.session()
        html = site.get(url).content.decode("gbk", "replace")
        title = between(html, "<h1>", "</h1>").strip()
        source = between(html, "<span class=src>", "</span>")
        body, pictures = to_ubb(between(html, BODY_START, BODY_END), url)
        if not title or not body:
            return
        for picture in pictures:
            site.get(picture, headers={"Referer": url}, stream=True).close()
        with self.history_lock:
            account = self.sessions[self.next_account % len(self.sessions)]
            self.next_account += 1
        page = lxml.html.fromstring(account.get(self.forum + "/post.php", params={"fid": 7}).content)
        form = page.forms[0]
        fields = dict(form.fields)
        fields.update(subject=title, message=body, source=source)
        answer = account.post(urljoin(self.forum + "/", form.action), data=fields)
        if "发帖成功" not in answer.text:
            return
        with self.history_lock:
            self.db.execute("INSERT OR IGNORE INTO history VALUES (?, ?)", (url, title))
            self.db.commit()
            self.posted += 1

    def run(self):
        site = requests.Session()
        url = self.list_url
        with ThreadPoolExecutor(self.threads) as pool:
            while url:
                answer = site.get(url)
                if answer.status_code != 200:
                    break
                html = answer.content.decode("gbk", "replace")
                area = lxml.html.fragment_fromstring(between(html, LIST_START, LIST_END), create_parent="div")
                links = [urljoin(url, a.get("href", "")) for a in area.iter("a")]
                links = [link for link in links if "/art/" in link]
                list(pool.map(self.article, links))
                following = re.search(r"<a href='([^']+)'>下一页", html)
                url = urljoin(url, following.group(1)) if following else None
        return self.posted


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    threads = int(sys.argv[4]) if len(sys.argv) > 4 else 10
    posted = Collector(sys.argv[1], sys.argv[2], sys.argv[3], threads).run()
    print(f"posted {posted}")


if __name__ == "__main__":
    main()
