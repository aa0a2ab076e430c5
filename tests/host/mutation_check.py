#!/usr/bin/python3
"""Hostile and broken deliveries through `mirthost check`.

Mutates the example deliveries with a fixed seed (byte flips, truncation,
duplicated, removed, reordered and emptied groups, attributes, thousands of
rows, 1 MB values, deep nesting, invalid UTF-8, other encodings, long
numbers, impossible dates, namespace tricks, DOCTYPE and entities) and runs
each through check with --print and --output. Every run must end (a run
past HANG seconds is a hang) with exit status 0 to 3 and nothing from the sanitizers on
standard error; a run whose result allows printing reports its print; a run
with result 0 reads its written-back block again with the same findings.

    tests/host/mutation_check.py MIRTHOST EXAMPLES_DIR [CASES] [SEED]
"""
import glob, json, os, random, re, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

HOST = sys.argv[1]
SEEDS = sorted(glob.glob(os.path.join(sys.argv[2], '*.xml')))
N = int(sys.argv[3]) if len(sys.argv) > 3 else 119
SEED = int(sys.argv[4]) if len(sys.argv) > 4 else 1
OUT = tempfile.mkdtemp(prefix='mutation_check_')

# A participant group repeated beyond the form's limit of 500 participants,
# but not by thousands: every participant runs every rule of its group.
PARTICIPANT_GROUPS = (b'SE', b'AVSE', b'ER')
PARTICIPANT_COPIES = 600

LEAF = re.compile(rb'<(E\d+|[A-Za-z_]+)>([^<]*)</\1>')
GROUP = re.compile(rb'<([A-Za-z_][A-Za-z_0-9]*)>(?:(?!<\1>).)*?</\1>', re.S)


def leaves(d):
    return [m for m in LEAF.finditer(d) if d.find(b'<Q35', 0, m.start()) >= 0 or random.random() < 0.2]


def repl(d, m, new):
    return d[:m.start()] + new + d[m.end():]


def set_value(d, value):
    ls = leaves(d)
    if not ls:
        return d
    m = random.choice(ls)
    return d[:m.start(2)] + value + d[m.end(2):]


def mutate(d, kind):
    r = random
    if kind == 'flip':
        b = bytearray(d)
        for _ in range(r.randint(1, 8)):
            i = r.randrange(len(b))
            b[i] = r.randrange(256)
        return bytes(b)
    if kind == 'truncate':
        return d[:r.randrange(len(d))]
    if kind in ('dup', 'remove', 'reorder', 'empty', 'attr', 'many'):
        gs = list(GROUP.finditer(d, d.find(b'<Q35')))
        if not gs:
            return d
        m = r.choice(gs)
        body = m.group(0)
        if kind == 'dup':
            return repl(d, m, body * r.randint(2, 5))
        if kind == 'remove':
            return repl(d, m, b'')
        if kind == 'many':
            n = max(2, min(r.choice([100, 1000, 3000]), (1 << 19) // len(body)))
            if m.group(1) in PARTICIPANT_GROUPS:
                n = min(n, PARTICIPANT_COPIES)
            return repl(d, m, body * n)
        if kind == 'empty':
            return repl(d, m, b'<' + m.group(1) + b'/>')
        if kind == 'attr':
            lm = LEAF.search(body)
            if not lm:
                return d
            name = r.choice([b'alias', b'referenzId', b'art', b'version', b'index', b'wobiId', b'x'])
            val = r.choice([b'-1', b'0', b'99999999999999999999', b'', b'&amp;', lm.group(2)])
            return repl(d, m, body.replace(b'<' + lm.group(1) + b'>',
                                           b'<' + lm.group(1) + b' ' + name + b'="' + val + b'">', 1))
        # reorder: swap with the next sibling-ish group
        later = [g for g in gs if g.start() >= m.end()]
        if not later:
            return d
        n = later[0]
        return d[:m.start()] + n.group(0) + d[m.end():n.start()] + body + d[n.end():]
    if kind == 'huge':
        return set_value(d, r.choice([b'A', b'1', b'\xc3\xa4', b' ']) * (1 << 20))
    if kind == 'deep':
        depth = r.choice([50, 500, 5000, 100000])
        ls = leaves(d)
        if not ls:
            return d
        m = r.choice(ls)
        tag = r.choice([m.group(1), b'x'])
        return d[:m.start(2)] + (b'<' + tag + b'>') * depth + b'1' + (b'</' + tag + b'>') * depth + d[m.end(2):]
    if kind == 'utf8':
        return set_value(d, r.choice([b'\xff\xfe', b'\xc3', b'\xed\xa0\x80', b'\xf4\x90\x80\x80', b'\xc0\xaf',
                                      b'a\x00b', b'\xe2\x82', b'\x01\x02', b'\xef\xbf\xbf', b'&#0;', b'&#xD800;',
                                      b'&#x10FFFF;', b'&#1114112;']))
    if kind == 'encoding':
        enc = r.choice([b'UTF-16', b'ISO-8859-1', b'US-ASCII', b'EBCDIC-CP-US', b'bogus', b'UTF-32', b''])
        d2 = d.replace(b'encoding="UTF-8"', b'encoding="' + enc + b'"', 1)
        if r.random() < 0.3:
            d2 = b'\xef\xbb\xbf' + d2
        if r.random() < 0.2:
            d2 = d2.decode('utf-8', 'replace').encode('utf-16')
        return d2
    if kind == 'number':
        return set_value(d, r.choice([b'1' * 40, b'-' + b'9' * 30 + b',99', b'0,' + b'1' * 50, b'1e308',
                                      b'9' * 19, b'9223372036854775808', b'-9223372036854775809',
                                      b'1.000.000,00', b'--1', b'+1', b',5', b'1,', b'NaN', b'0x10',
                                      b'2147483648', b'-2147483649', b'1' * 400]))
    if kind == 'date':
        return set_value(d, r.choice([b'31.02.', b'00.00.0000', b'99999999', b'31.02.2022', b'29.02.2022',
                                      b'32.13.', b'00.00.', b'01.01.99999', b'-1.-1.', b'31.12.9999',
                                      b'1.1.', b'.', b'2022', b'20220231', b'99.99.9999', b'01.01.0000']))
    if kind == 'namespace':
        return r.choice([
            d.replace(b'<Q35 xmlns="', b'<q:Q35 xmlns:q="', 1).replace(b'</Q35>', b'</q:Q35>', 1),
            d.replace(b'urn:mirt:kalvor:q35:2022', b'urn:other', 1),
            d.replace(b'urn:mirt:kalvor:transfer:11', b'', 1),
            d.replace(b'<UBAR>', b'<UBAR xmlns="urn:other">', 1),
            d.replace(b'<Vorsatz>', b'<Vorsatz xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:nil="true">', 1),
            d.replace(b'<Nutzdaten>', b'<Nutzdaten xmlns="urn:mirt:kalvor:q35:2022">', 1),
            d.replace(b'<Q35 ', b'<Q35 xmlns:a="urn:a" a:version="1" ', 1),
        ])
    if kind == 'doctype':
        dt = r.choice([
            b'<!DOCTYPE Kalvor [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>',
            b'<!DOCTYPE Kalvor SYSTEM "file:///etc/passwd">',
            b'<!DOCTYPE Kalvor [<!ENTITY x SYSTEM "file:///etc/passwd">]>',
        ])
        d2 = re.sub(rb'(<\?xml[^>]*\?>)', lambda m: m.group(1) + dt, d, count=1)
        if b'ENTITY' in dt:
            d2 = set_value(d2, r.choice([b'&b;', b'&x;', b'&undefined;']))
        return d2
    if kind == 'pi':
        return set_value(d, r.choice([b'<![CDATA[1]]>', b'<!-- c -->1', b'<?pi x?>', b'&lt;&amp;', b'\r\n', b'\t']))
    raise ValueError(kind)


KINDS = ['flip', 'truncate', 'dup', 'remove', 'reorder', 'empty', 'attr', 'many', 'huge', 'deep', 'utf8',
         'encoding', 'number', 'date', 'namespace', 'doctype', 'pi']
SAN = re.compile(r'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|terminate called|'
                 r'Assertion|Segmentation|std::')


# Seconds after which a run counts as hung: far beyond any run's time, even
# hundreds of participants in the sanitizer build on a busy machine (a few
# seconds alone), so that only a hang meets it.
HANG = 240


def run(args, timeout=HANG):
    try:
        # Past the host's schema validation, so that the mutants reach the plug-in.
        p = subprocess.run([HOST, 'check', '--no-validate'] + args, capture_output=True, timeout=timeout)
        return p.returncode, p.stdout.decode('utf-8', 'replace'), p.stderr.decode('utf-8', 'replace')
    except subprocess.TimeoutExpired:
        return 'timeout', '', ''


def findings(out):
    res = []
    for line in out.splitlines():
        o = json.loads(line)
        if o['kind'] not in ('teleNummer', 'print', 'pdf', 'log'):
            res.append(o)
    return res


def case(i):
    rnd = random.Random(SEED * 100003 + i)
    random.seed(rnd.random())
    src = open(SEEDS[i % len(SEEDS)], 'rb').read()
    kind = KINDS[i % len(KINDS)]
    data = mutate(src, kind)
    kinds = [kind]
    if random.random() < 0.3 and len(data) < 100000:
        kinds.append(random.choice(KINDS))
        data = mutate(data, kinds[-1])
    with tempfile.TemporaryDirectory() as t:
        f = os.path.join(t, 'in.xml')
        open(f, 'wb').write(data)
        pdf, outxml = os.path.join(t, 'o.pdf'), os.path.join(t, 'o.xml')
        rc, out, err = run([f, '--json', '--hints', '--print', pdf, '--output', outxml])
        problems = []
        if rc == 'timeout':
            problems.append('hang')
        elif rc not in (0, 1, 2, 3):
            problems.append('exit %s' % rc)
        if SAN.search(err):
            problems.append('stderr: ' + SAN.search(err).group(0))
        if rc in (0, 1, 3) and not problems:
            try:
                lines = [json.loads(l) for l in out.splitlines()]
            except ValueError:
                lines = None
                problems.append('bad json')
            if lines is not None:
                result = lines[-1].get('code') if lines and lines[-1].get('kind') == 'result' else None
                if result is None:
                    problems.append('no result line')
                elif result in (0, 610001002, 610001003):
                    if not any(l['kind'] == 'print' for l in lines):
                        problems.append('no print')
                    for l in lines:
                        if l['kind'] == 'pdf' and not os.path.exists(l['file']):
                            problems.append('pdf missing')
                if result == 0 and not problems:
                    if not os.path.exists(outxml):
                        problems.append('no output')
                    else:
                        w = open(outxml, 'rb').read()
                        w = re.sub(rb'<Zusatz>\s*<Info>#![^<]*</Info>\s*</Zusatz>', b'', w)
                        w = re.sub(rb'<TeleNummer>[^<]*</TeleNummer>', b'', w)
                        w = re.sub(rb'<Vorsatz>\s*</Vorsatz>', b'', w)
                        # --output writes the whole delivery: it is checked again as it is.
                        re_in = w
                        f2 = os.path.join(t, 're.xml')
                        open(f2, 'wb').write(re_in)
                        rc2, out2, err2 = run([f2, '--json', '--hints'])
                        if findings(out2) != [l for l in findings(out) if l['kind'] != 'print']:
                            problems.append('reread differs rc %s' % rc2)
                            open(os.path.join(OUT, 'case%d_reread.xml' % i), 'wb').write(re_in)
        if problems:
            p = os.path.join(OUT, 'case%d_%s.xml' % (i, kind))
            open(p, 'wb').write(data)
            open(p + '.err', 'w').write(err[-6000:] + '\n---\n' + out[-3000:])
        return i, kind, rc, problems


if len(SEEDS) < 2:
    sys.exit('no example deliveries in ' + sys.argv[2])
with ThreadPoolExecutor(3) as ex:
    bad = 0
    stats = {}
    for i, kind, rc, problems in ex.map(case, range(N)):
        stats.setdefault(kind, {}).setdefault(str(rc), 0)
        stats[kind][str(rc)] += 1
        if problems:
            bad += 1
            print(i, kind, rc, problems, flush=True)
print(json.dumps(stats, sort_keys=True))
print('%d cases, %d failed%s' % (N, bad, ', inputs in ' + OUT if bad else ''))
if not bad:
    os.rmdir(OUT)
sys.exit(1 if bad else 0)
