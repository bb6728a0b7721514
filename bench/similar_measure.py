#!/usr/bin/env python3
"""How near copies and different stories fall apart, for choosing the shingle size, the bit
threshold and the text check of near-copy detection (src/core/text/NearCopy.cpp, mirrored here:
the same comparison units, FNV-1a 64 with the same mix, unit weights).

    bench/similar_measure.py ../shared/extraction-benchmark

Real article bodies (the extraction benchmark, English) and template-made Chinese local news get
light edits (a paragraph dropped, a source line added, a prefix, punctuation changed); different
stories are the other articles, template siblings (other places, topics, figures) and follow-ups
that repeat half of a story. Prints, per shingle size, the fingerprint distances and how often a
candidate within R bits also passes the text check."""
import difflib, itertools, json, random, re, statistics, sys

def fnv(data, h=0xcbf29ce484222325):
    for x in data:
        h ^= x; h = (h * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h

def mix(h):
    h ^= h >> 33; h = (h * 0xff51afd7ed558ccd) & 0xFFFFFFFFFFFFFFFF
    h ^= h >> 33; h = (h * 0xc4ceb9fe1a85ec53) & 0xFFFFFFFFFFFFFFFF
    return h ^ (h >> 33)

def units(text):
    return [m.group(0).lower() for m in re.finditer(r'[\u3040-\u30ff\u3400-\u9fff\uf900-\ufaff\uac00-\ud7af]|[A-Za-z0-9\u00c0-\u024f]+', text)]

def simhash(u, k):
    weights = [0] * 64
    for i in range(max(1, len(u) - k + 1)):
        h = 0xcbf29ce484222325
        for unit in u[i:i + k]:
            h = fnv((unit + '\x1f').encode(), h)
        h = mix(h)
        for b in range(64):
            weights[b] += 1 if (h >> b) & 1 else -1
    return sum(1 << b for b in range(64) if weights[b] > 0)

def dist(a, b):
    return bin(a ^ b).count('1')

def same_story(a, b, share=0.8, places=3, minimum=60):
    if min(len(a), len(b)) < minimum:
        return a == b
    matcher = difflib.SequenceMatcher(None, a, b, autojunk=False)
    if sum(block.size for block in matcher.get_matching_blocks()) < share * max(len(a), len(b)):
        return False
    differences = 0
    for op, i1, i2, j1, j2 in matcher.get_opcodes():
        if op == 'equal':
            continue
        differences += 1
        if op == 'replace' and any(x.isdigit() for x in a[i1:i2] + b[j1:j2]):
            return False
    return differences <= places

TEMPLATE = ["【{c}讯】{m}月{d}日，{c}市{dept}召开{t}工作推进会，总结前一阶段工作，部署下一步重点任务。",
            "会议指出，{t}工作事关群众切身利益，各地各部门要提高认识，压实责任，确保各项措施落地见效。",
            "据介绍，今年以来，全市共开展{t}专项行动{n1}次，覆盖{n2}个乡镇（街道），{s}工作取得明显成效。",
            "会议要求，要坚持问题导向，聚焦{s}等关键环节，建立健全长效机制，推动{t}工作再上新台阶。",
            "{c}市{dept}主要负责人表示，下一步将加强督查考核，对工作不力的单位进行通报，切实把好事办好。",
            "会上，{n3}个先进集体作了交流发言，与会人员还实地察看了{c}市{place}的{t}工作现场。",
            "据悉，{c}市将于{m2}月底前完成{t}工作全面评估，评估结果将向社会公开，接受群众监督。"]

def local_news(seed):
    r = random.Random(seed)
    t, s = r.choice([('安全生产', '隐患排查'), ('垃圾分类', '源头减量'), ('乡村振兴', '产业发展'),
                     ('教育质量', '课堂改革'), ('文明创建', '志愿服务'), ('防汛抗台', '物资储备')])
    values = dict(c=r.choice(['杭州', '宁波', '温州', '嘉兴', '湖州', '绍兴', '金华', '衢州', '舟山', '台州']),
                  dept=r.choice(['教育局', '卫生健康委', '交通运输局', '文化和旅游局', '农业农村局']), t=t, s=s,
                  m=r.randint(1, 12), d=r.randint(1, 28), m2=r.randint(1, 12), n1=r.randint(10, 300),
                  n2=r.randint(5, 90), n3=r.randint(2, 9), place=r.choice(['高新区', '老城区', '滨江新城', '南湖街道']))
    return '\n'.join(line.format(**values) for line in TEMPLATE)

def paragraphs(text):
    return [p for p in text.split('\n') if p.strip()]

def edits(text, source_line):
    p = paragraphs(text)
    return {'paragraph dropped': '\n'.join(p[:len(p) // 2] + p[len(p) // 2 + 1:]),
            'line added': text + '\n' + source_line,
            'prefix': 'Reposted from elsewhere:\n' + text,
            'punctuation': text.replace('，', ',').replace('。', '.').replace(',', ' ,').replace('.', '!')}

def main(folder):
    truth = json.load(open(folder + '/ground-truth.json'))
    english = [v['articleBody'] for v in truth.values() if len(v['articleBody']) > 800][:120]
    chinese = [local_news(i) for i in range(120)]
    for k in (2, 3, 4):
        print(f'shingle {k}')
        for name, bodies, line in (('articles', english, 'Source: Example News. Editor: J. Smith.'),
                                   ('local news', chinese, '（来源：浙江在线 责任编辑：王小明）')):
            hashes = [simhash(units(b), k) for b in bodies]
            for edit in ('paragraph dropped', 'line added', 'prefix', 'punctuation'):
                ds, passed = [], {3: 0, 7: 0, 11: 0}
                for body, h in zip(bodies, hashes):
                    edited = edits(body, line)[edit]
                    d = dist(h, simhash(units(edited), k))
                    ds.append(d)
                    if same_story(units(body), units(edited)):
                        for r in passed:
                            passed[r] += d <= r
                print(f'  {name:10} {edit:18} bits median {statistics.median(ds):4} max {max(ds):2}  '
                      + '  '.join(f'caught at {r}: {passed[r] / len(bodies):.0%}' for r in passed))
            pairs = list(itertools.combinations(range(len(bodies)), 2))[:2000]
            close = [dist(hashes[i], hashes[j]) for i, j in pairs]
            merged = sum(same_story(units(bodies[i]), units(bodies[j])) for i, j in pairs)
            halves = [('\n'.join(paragraphs(a)[:len(paragraphs(a)) // 2] + paragraphs(b)[len(paragraphs(b)) // 2:]), a)
                      for a, b in zip(bodies, bodies[1:])]
            follow = sum(same_story(units(a), units(f)) for f, a in halves)
            print(f'  {name:10} different stories: bits min {min(close)}, merged by the text check {merged} of '
                  f'{len(pairs)}; follow-ups merged {follow} of {len(halves)}')

if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else '../shared/extraction-benchmark')
